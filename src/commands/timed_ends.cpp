#include "commands/timed_ends.h"

#include <algorithm>
#include <iterator>

#include "commands/ignore_record.h"
#include "state/text.h"

namespace vornic {
namespace {

constexpr std::string_view kLate = "late";
constexpr std::string_view kNotInTheRoom = "not in the room";

auto Named(const std::string& name) {
  return [&name](const TimedName& entry) { return entry.name == name; };
}

TimedNames DueBy(const TimedNames& names, std::int64_t now) {
  TimedNames due;
  std::copy_if(names.begin(), names.end(), std::back_inserter(due),
               [now](const TimedName& entry) { return entry.end <= now; });
  return due;
}

}  // namespace

TimedEnds::TimedEnds(Parts parts) : parts_(std::move(parts)) {}

std::int64_t TimedEnds::EndAfter(std::int64_t minutes) const {
  const LocalTime now = parts_.now();
  return MinuteNumber(now) + (now.second > 0 ? 1 : 0) + minutes;
}

void TimedEnds::SetPermiEnd(const std::string& entry, std::int64_t end) {
  parts_.permiEnds.Set(entry, end);
  parts_.permiEnds.Save();
}

void TimedEnds::DropPermiEnd(const std::string& entry) {
  if (parts_.permiEnds.Drop(entry)) parts_.permiEnds.Save();
}

std::optional<std::int64_t> TimedEnds::PermiEnd(const std::string& entry) const {
  const TimedNames& ends = parts_.permiEnds.names();
  const auto found = std::find_if(ends.begin(), ends.end(), Named(entry));
  if (found == ends.end()) return std::nullopt;
  return found->end;
}

void TimedEnds::StartLift(const std::string& name, WindowHandle room, std::int64_t end) {
  parts_.floodLifts.Set(name, end);
  liftRooms_[name] = room;
  parts_.floodLifts.Save();
}

bool TimedEnds::IsLifting(const std::string& name) const {
  const TimedNames& lifts = parts_.floodLifts.names();
  const std::string lowered = LowerText(name);
  return std::any_of(lifts.begin(), lifts.end(),
                     [&](const TimedName& lift) { return LowerText(lift.name) == lowered; });
}

void TimedEnds::Start() {
  parts_.permiEnds.Load();
  parts_.floodLifts.Load();
  // An end whose entry is gone is dropped, never re-applied.
  const StringList& permi = parts_.state.permiList;
  bool dropped = false;
  for (const TimedName& end : TimedNames(parts_.permiEnds.names())) {
    if (std::find(permi.begin(), permi.end(), end.name) == permi.end()) {
      dropped = parts_.permiEnds.Drop(end.name) || dropped;
    }
  }
  if (dropped) parts_.permiEnds.Save();
  RunDue(true);
}

void TimedEnds::RunDue(bool late) {
  const std::int64_t now = MinuteNumber(parts_.now());
  if (PermiEndsDue(now, late)) parts_.permiEnds.Save();
  if (LiftsDue(now, late)) parts_.floodLifts.Save();
}

bool TimedEnds::PermiEndsDue(std::int64_t now, bool late) {
  const TimedNames due = DueBy(parts_.permiEnds.names(), now);
  for (const TimedName& end : due) {
    const std::string& entry = end.name;
    parts_.permiEnds.Drop(entry);
    StringList& permi = parts_.state.permiList;
    if (std::erase(permi, entry) == 0) continue;  // gone already: nothing to undo
    parts_.log.Record(LogEvent::ListExpire, entry, std::string(late ? kLate : ""));
    if (!parts_.lists.permi.Save(permi)) {
      parts_.log.Record(LogEvent::SaveFailed, "", parts_.lists.permi.FailedPath());
    }
    std::string name = entry;
    const IgnoreOutcome outcome =
        parts_.host.UnignoreRoomMember(kFrontRoom, name, NameMatch::Exact);
    // Not in the front room: there is no ignore there to lift.
    if (outcome != IgnoreOutcome::NoEntry) RecordIgnore(parts_.log, false, outcome, name);
  }
  return !due.empty();
}

bool TimedEnds::LiftsDue(std::int64_t now, bool late) {
  const TimedNames due = DueBy(parts_.floodLifts.names(), now);
  for (const TimedName& lift : due) {
    std::string name = lift.name;
    parts_.floodLifts.Drop(name);
    const auto room = liftRooms_.find(name);
    WindowHandle inRoom = room == liftRooms_.end() ? kFrontRoom : room->second;
    if (room != liftRooms_.end()) liftRooms_.erase(room);
    const std::string caught = name;
    IgnoreOutcome outcome = parts_.host.UnignoreRoomMember(inRoom, name, NameMatch::Exact);
    // The room of the catch is gone: the front room, then.
    if (outcome == IgnoreOutcome::RoomGone) {
      name = caught;
      outcome = parts_.host.UnignoreRoomMember(kFrontRoom, name, NameMatch::Exact);
    }
    if (outcome == IgnoreOutcome::NoEntry) {
      parts_.log.Record(LogEvent::FloodLift, caught, std::string(kNotInTheRoom));
      continue;
    }
    parts_.log.Record(LogEvent::FloodLift, name, std::string(late ? kLate : ""));
    if (outcome != IgnoreOutcome::Done) RecordIgnore(parts_.log, false, outcome, name);
  }
  return !due.empty();
}

void TimedEnds::SaveHeld() {
  for (TimedNamesFile* file : {&parts_.permiEnds, &parts_.floodLifts}) {
    if (!file->StoredWhole() && !file->Save()) {
      parts_.log.Record(LogEvent::SaveFailed, "", file->Path());
    }
  }
}

}  // namespace vornic
