#include "commands/timed_ends.h"

#include <algorithm>
#include <iterator>

#include "commands/ignore_record.h"
#include "host/room_list_pick.h"

namespace vornic {
namespace {

constexpr std::string_view kLate = "late";
constexpr std::string_view kNotInTheRoom = "not in the room";
constexpr std::string_view kIgnoreKept = "ignore kept";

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
  ownerIgnored_.erase(ScreenNameKey(entry));
  parts_.permiEnds.Set(entry, end);
  parts_.permiEnds.Save();
}

void TimedEnds::DropPermiEnd(const std::string& entry) {
  if (parts_.permiEnds.Drop(entry)) parts_.permiEnds.Save();
}

void TimedEnds::OwnerIgnored(const std::string& name) {
  ownerIgnored_.insert(ScreenNameKey(name));
}

void TimedEnds::OwnerUnignored(const std::string& name) {
  ownerIgnored_.erase(ScreenNameKey(name));
}

std::optional<std::int64_t> TimedEnds::PermiEnd(const std::string& entry) const {
  const TimedNames& ends = parts_.permiEnds.names();
  const auto found = std::find_if(ends.begin(), ends.end(), Named(entry));
  if (found == ends.end()) return std::nullopt;
  return found->end;
}

void TimedEnds::StartLift(const std::string& name, WindowHandle room, std::int64_t end,
                          Lift guard) {
  TimedNamesFile& lifts = guard == Lift::Flood ? parts_.floodLifts : parts_.repeatLifts;
  lifts.Set(name, end);
  liftRooms_[name] = room;
  lifts.Save();
}

bool TimedEnds::IsLifting(const std::string& name) const {
  for (const TimedNamesFile* file : {&parts_.floodLifts, &parts_.repeatLifts}) {
    const TimedNames& lifts = file->names();
    if (std::any_of(lifts.begin(), lifts.end(),
                    [&](const TimedName& lift) { return SameScreenName(lift.name, name); })) {
      return true;
    }
  }
  return false;
}

void TimedEnds::DropLift(const std::string& name) {
  for (TimedNamesFile* file : {&parts_.floodLifts, &parts_.repeatLifts}) {
    bool dropped = false;
    for (const TimedName& lift : TimedNames(file->names())) {
      if (!SameScreenName(lift.name, name)) continue;
      dropped = file->Drop(lift.name) || dropped;
      liftRooms_.erase(lift.name);
    }
    if (dropped) file->Save();
  }
}

void TimedEnds::Start() {
  parts_.permiEnds.Load();
  parts_.floodLifts.Load();
  parts_.repeatLifts.Load();
  FollowHandEdits();
  RunDue(true);
}

void TimedEnds::FollowHandEdits() {
  // An end whose entry is gone is dropped, never re-applied; while the list
  // could not be read, nobody knows which entries are gone.
  if (!parts_.lists.permi.ItemsKnown()) return;
  const StringList& permi = parts_.state.permiList;
  bool dropped = false;
  for (const TimedName& end : TimedNames(parts_.permiEnds.names())) {
    if (std::find(permi.begin(), permi.end(), end.name) == permi.end()) {
      dropped = parts_.permiEnds.Drop(end.name) || dropped;
    }
  }
  if (dropped) parts_.permiEnds.Save();
}

void TimedEnds::RunDue(bool late) {
  const std::int64_t now = MinuteNumber(parts_.now());
  if (PermiEndsDue(now, late)) parts_.permiEnds.Save();
  if (LiftsDue(parts_.floodLifts, LogEvent::FloodLift, now, late)) parts_.floodLifts.Save();
  if (LiftsDue(parts_.repeatLifts, LogEvent::RepeatLift, now, late)) parts_.repeatLifts.Save();
}

bool TimedEnds::PermiEndsDue(std::int64_t now, bool late) {
  // An end taken now from a list that could not be read would find no
  // entry, drop the end, and leave the entry listed for good once the file
  // reads: it waits.
  if (!parts_.lists.permi.ItemsKnown()) return false;
  const TimedNames due = DueBy(parts_.permiEnds.names(), now);
  for (const TimedName& end : due) {
    const CaseScope ended(parts_.log);  // each end a case of its own
    const std::string& entry = end.name;
    parts_.permiEnds.Drop(entry);
    StringList& permi = parts_.state.permiList;
    if (std::erase(permi, entry) == 0) continue;  // gone already: nothing to undo
    // The owner had him ignored by hand since: he stays so.
    const bool keep = ownerIgnored_.erase(ScreenNameKey(entry)) > 0;
    std::string detail(late ? kLate : "");
    if (keep) detail += std::string(late ? ", " : "") + std::string(kIgnoreKept);
    parts_.log.Record(LogEvent::ListExpire, entry, detail);
    if (!parts_.lists.permi.Save(permi)) {
      parts_.log.Record(LogEvent::SaveFailed, "", parts_.lists.permi.FailedPath());
    }
    if (keep) continue;
    std::string name = entry;
    const IgnoreOutcome outcome =
        parts_.host.UnignoreRoomMember(kFrontRoom, name, NameMatch::Exact);
    // Not in the front room: there is no ignore there to lift.
    if (outcome != IgnoreOutcome::NoEntry) RecordIgnore(parts_.log, false, outcome, name);
  }
  return !due.empty();
}

bool TimedEnds::LiftsDue(TimedNamesFile& lifts, LogEvent event, std::int64_t now, bool late) {
  const TimedNames due = DueBy(lifts.names(), now);
  for (const TimedName& lift : due) {
    const CaseScope lifted(parts_.log);  // each lift a case of its own
    std::string name = lift.name;
    lifts.Drop(name);
    const auto room = liftRooms_.find(name);
    WindowHandle inRoom = room == liftRooms_.end() ? kFrontRoom : room->second;
    if (room != liftRooms_.end()) liftRooms_.erase(room);
    const std::string caught = name;
    // Listed on permi-x since (by hand in the file, say): he stays ignored.
    const StringList& permi = parts_.state.permiList;
    if (std::any_of(permi.begin(), permi.end(),
                    [&](const std::string& entry) { return SameScreenName(entry, name); })) {
      parts_.log.Record(event, caught, std::string(kIgnoreKept));
      continue;
    }
    IgnoreOutcome outcome = parts_.host.UnignoreRoomMember(inRoom, name, NameMatch::Exact);
    // The room of the catch is gone: the front room, then.
    if (outcome == IgnoreOutcome::RoomGone) {
      name = caught;
      outcome = parts_.host.UnignoreRoomMember(kFrontRoom, name, NameMatch::Exact);
    }
    if (outcome == IgnoreOutcome::NoEntry) {
      parts_.log.Record(event, caught, std::string(kNotInTheRoom));
      continue;
    }
    parts_.log.Record(event, name, std::string(late ? kLate : ""));
    if (outcome != IgnoreOutcome::Done) RecordIgnore(parts_.log, false, outcome, name);
  }
  return !due.empty();
}

void TimedEnds::SaveHeld() {
  for (TimedNamesFile* file : {&parts_.permiEnds, &parts_.floodLifts, &parts_.repeatLifts}) {
    if (!file->StoredWhole() && !file->Save()) {
      parts_.log.Record(LogEvent::SaveFailed, "", file->Path());
    }
  }
}

}  // namespace vornic
