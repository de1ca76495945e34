#include "commands/timed_ends.h"

#include <algorithm>

#include "commands/ignore_record.h"
#include "state/text.h"

namespace vornic {
namespace {

constexpr std::string_view kLate = "late";
constexpr std::string_view kNotInTheRoom = "not in the room";

auto Named(const std::string& name) {
  return [&name](const TimedName& entry) { return entry.name == name; };
}

}  // namespace

TimedEnds::TimedEnds(Parts parts) : parts_(std::move(parts)) {}

std::int64_t TimedEnds::EndAfter(std::int64_t minutes) const {
  const LocalTime now = parts_.now();
  return MinuteNumber(now) + (now.second > 0 ? 1 : 0) + minutes;
}

void TimedEnds::SetPermiEnd(const std::string& entry, std::int64_t end) {
  TimedNames& ends = parts_.permiEnds.names();
  std::erase_if(ends, Named(entry));
  ends.push_back({entry, end});
  parts_.permiEnds.Save();
}

void TimedEnds::DropPermiEnd(const std::string& entry) {
  if (std::erase_if(parts_.permiEnds.names(), Named(entry)) > 0) parts_.permiEnds.Save();
}

std::optional<std::int64_t> TimedEnds::PermiEnd(const std::string& entry) const {
  const TimedNames& ends = parts_.permiEnds.names();
  const auto found = std::find_if(ends.begin(), ends.end(), Named(entry));
  if (found == ends.end()) return std::nullopt;
  return found->end;
}

void TimedEnds::StartLift(const std::string& name, WindowHandle room, std::int64_t end) {
  TimedNames& lifts = parts_.floodLifts.names();
  std::erase_if(lifts, Named(name));
  lifts.push_back({name, end});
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
  const std::size_t dropped = std::erase_if(parts_.permiEnds.names(), [&](const TimedName& end) {
    return std::find(permi.begin(), permi.end(), end.name) == permi.end();
  });
  if (dropped > 0) parts_.permiEnds.Save();
  RunDue(true);
}

void TimedEnds::RunDue(bool late) {
  const std::int64_t now = MinuteNumber(parts_.now());
  if (PermiEndsDue(now, late)) parts_.permiEnds.Save();
  if (LiftsDue(now, late)) parts_.floodLifts.Save();
}

bool TimedEnds::PermiEndsDue(std::int64_t now, bool late) {
  TimedNames& ends = parts_.permiEnds.names();
  bool changed = false;
  for (std::size_t i = 0; i < ends.size();) {
    if (ends[i].end > now) {
      ++i;
      continue;
    }
    const std::string entry = ends[i].name;
    ends.erase(ends.begin() + static_cast<std::ptrdiff_t>(i));
    changed = true;
    StringList& permi = parts_.state.permiList;
    if (std::erase(permi, entry) == 0) continue;  // gone already: nothing to undo
    parts_.log.Record(LogEvent::ListExpire, entry, std::string(late ? kLate : ""));
    if (!parts_.lists.permi.Save(permi)) {
      parts_.log.Record(LogEvent::SaveFailed, "", parts_.lists.permi.Path());
    }
    std::string name = entry;
    const IgnoreOutcome outcome =
        parts_.host.UnignoreRoomMember(kFrontRoom, name, NameMatch::Exact);
    // Not in the front room: there is no ignore there to lift.
    if (outcome != IgnoreOutcome::NoEntry) RecordIgnore(parts_.log, false, outcome, name);
  }
  return changed;
}

bool TimedEnds::LiftsDue(std::int64_t now, bool late) {
  TimedNames& lifts = parts_.floodLifts.names();
  bool changed = false;
  for (std::size_t i = 0; i < lifts.size();) {
    if (lifts[i].end > now) {
      ++i;
      continue;
    }
    std::string name = lifts[i].name;
    lifts.erase(lifts.begin() + static_cast<std::ptrdiff_t>(i));
    changed = true;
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
  return changed;
}

}  // namespace vornic
