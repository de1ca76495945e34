#pragma once
// The changes "!undo" can take back (docs/BEHAVIOUR.md, "Undo"): the last
// kUndoKept changes, each for kUndoSeconds after it was made, whether a
// catch, the owner's command or the Lists window made it. A change is one
// step of the owner's: "!px" both ignores a member and lists him, and one
// "!undo" takes back both.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "host/chat_line.h"

namespace vornic {

inline constexpr std::size_t kUndoKept = 10;
inline constexpr double kUndoSeconds = 10 * 60;

// The lists a change can be made to.
enum class UndoList { Permi, Word, Allowed, Trusted, LinkPlaces };

struct UndoStep {
  enum class Kind { Ignored, Added, Removed };
  Kind kind;
  std::string item;            // the member ignored, or the list's item
  UndoList list = UndoList::Permi;
  std::optional<std::int64_t> end;  // a timed permi-x entry's end
  // Where a removed item stood in the list before the change: a change's
  // removals are noted in that order, and put back there.
  std::size_t at = 0;
};

struct UndoChange {
  WindowHandle room;           // where it was made; kFrontRoom: the Lists window
  double at;                   // monotonic seconds
  std::string origin;          // the log event that made it ("word-catch", "command", ...)
  std::vector<UndoStep> steps;  // in the order they were made
};

class UndoJournal {
 public:
  // Notes a change; the oldest beyond kUndoKept goes.
  void Record(UndoChange change);
  // Takes off the newest change made in `room` (or in the Lists window)
  // within kUndoSeconds of `now`; nothing when there is none.
  std::optional<UndoChange> TakeLatest(WindowHandle room, double now);

 private:
  std::deque<UndoChange> changes_;  // oldest first
};

}  // namespace vornic
