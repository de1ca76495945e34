#pragma once
// What ends by itself: timed permi-x entries ("!pxfor"), and the ignores
// of the flood guard and of the repeat guard. Each end is kept in a file beside the lists
// (state/timed_names.h), so it survives a restart, and is acted on by the
// program's own timer through RunDue, never only when the member next
// speaks (docs/BEHAVIOUR.md, "Ends that come by themselves").
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "commands/chat_host.h"
#include "commands/moderation_log.h"
#include "state/calendar.h"
#include "state/list_file.h"
#include "state/program_state.h"
#include "state/timed_names.h"

namespace vornic {

class TimedEnds {
 public:
  struct Parts {
    ProgramState& state;
    ListFiles& lists;
    ChatHost& host;
    ModerationLog& log;
    TimedNamesFile& permiEnds;   // "permi-ends.txt"
    TimedNamesFile& floodLifts;  // "flood-lifts.txt"
    TimedNamesFile& repeatLifts;  // "repeat-lifts.txt"
    std::function<LocalTime()> now;
  };
  explicit TimedEnds(Parts parts);

  // The minute number `minutes` from now, rounded up to a whole minute, so
  // that an end never comes early.
  std::int64_t EndAfter(std::int64_t minutes) const;

  // The permi-x entry `entry` ends at `end`, instead of any end it had.
  void SetPermiEnd(const std::string& entry, std::int64_t end);
  // `entry` is permanent now, or off the list: its end goes.
  void DropPermiEnd(const std::string& entry);
  // The owner had `name` ignored ("!x"), or unignored ("!unx"), by hand:
  // the end of his timed entry leaves him as the owner left him, ignored,
  // until a new timed entry of his is set.
  void OwnerIgnored(const std::string& name);
  void OwnerUnignored(const std::string& name);
  std::optional<std::int64_t> PermiEnd(const std::string& entry) const;

  // Which guard's catch an ignore that lifts by itself came from: each has
  // its file, and its event in the log at the lift.
  enum class Lift { Flood, Repeat };
  // `name`, ignored by a catch of `guard` in `room`, is unignored at `end`.
  void StartLift(const std::string& name, WindowHandle room, std::int64_t end,
                 Lift guard = Lift::Flood);
  // Whether a guard's ignore of `name` (ignoring case) still lasts.
  bool IsLifting(const std::string& name) const;
  // The owner said something of `name` since a guard caught him ("!x",
  // "!unx", "!px", the Lists window): the lift goes, and never undoes his
  // word.
  void DropLift(const std::string& name);

  // At start, after the lists are loaded: loads the files, drops the ends
  // whose entry was taken off the list by hand, then does what fell due
  // while Vornic was not running, logged "late". While the permi-x file
  // could not be read, its ends are all kept, and those that fall due wait
  // until it reads.
  void Start();
  // After the lists are read again (an edit by hand): the end of an entry
  // no longer on permi-x goes with it, so that the name listed again later
  // is not taken off at the old end.
  void FollowHandEdits();
  // Acts on every end that is due now. It drives the client's windows, so
  // it runs as a turn (app/turn_queue.h).
  void RunDue() { RunDue(false); }
  // At exit: each file holding changes only in memory is saved once more
  // (the program that held it may have let go); one refused again is
  // logged as a failed save.
  void SaveHeld();

 private:
  void RunDue(bool late);
  bool PermiEndsDue(std::int64_t now, bool late);
  bool LiftsDue(TimedNamesFile& lifts, LogEvent event, std::int64_t now, bool late);

  Parts parts_;
  // The room each lift's catch was in, while Vornic runs.
  std::map<std::string, WindowHandle> liftRooms_;
  // Members the owner had ignored by hand since their timed entry was set
  // (ScreenNameKey), while Vornic runs.
  std::set<std::string> ownerIgnored_;
};

}  // namespace vornic
