#pragma once
// The changes "!undo" can take back (docs/BEHAVIOUR.md, "Undo"): the last
// kUndoKept changes of the owner's (his commands and the Lists window) and
// the last kUndoKept of the guard's catches, each for kUndoSeconds after it
// was made. A change is one step of the owner's or one catch: "!px" both
// ignores a member and lists him, and one "!undo" takes back both. Each
// change carries the number of its case in the moderation log.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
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
  // EndChanged: a listed permi-x entry given another end (the Lists
  // window); `end` is the one it had, none: for good. Struck: a strike
  // given to `item`; `end` is the fade he had before (strike_book.h), none
  // when he had no strikes.
  enum class Kind { Ignored, Added, Removed, EndChanged, Struck };
  Kind kind;
  std::string item;            // the member ignored, or the list's item
  UndoList list = UndoList::Permi;
  // A removed timed permi-x entry's end; for an added copy of a name
  // already listed, the end the entry had before (none: it was permanent).
  std::optional<std::int64_t> end;
  // Where a removed item stood in the list before the change: a change's
  // removals are noted in that order, and put back there.
  std::size_t at = 0;
};

struct UndoChange {
  WindowHandle room;           // where it was made; kFrontRoom: the Lists window
  double at;                   // monotonic seconds
  std::string origin;          // the log event that made it ("word-catch", "command", ...)
  std::vector<UndoStep> steps;  // in the order they were made
  std::int64_t caseNumber = 0;  // its case in the moderation log; 0: none
  // The owner's own: his command or the Lists window, not a catch.
  bool Owners() const { return origin == "command" || origin == "lists-window"; }
  // Whether a step of it ignored, listed or unlisted the member `name`.
  bool Concerns(std::string_view name) const;
};

class UndoJournal {
 public:
  using Wanted = std::function<bool(const UndoChange&)>;
  // Notes a change, in the order of the time it was made; the oldest of
  // its kind (the owner's, or catches) beyond kUndoKept goes.
  void Record(UndoChange change);
  // The newest change made in `room` (or in the Lists window) within
  // kUndoSeconds of `now` that is `wanted`: taken off, or only looked at.
  std::optional<UndoChange> Take(WindowHandle room, double now, const Wanted& wanted);
  const UndoChange* Newest(WindowHandle room, double now, const Wanted& wanted) const;

 private:
  std::deque<UndoChange>::const_iterator Find(WindowHandle room, double now,
                                              const Wanted& wanted) const;
  std::deque<UndoChange> changes_;  // oldest first
};

}  // namespace vornic
