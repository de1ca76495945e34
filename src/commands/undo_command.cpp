#include "commands/undo_command.h"

#include <algorithm>

#include "commands/ignore_record.h"
#include "state/calendar.h"

namespace vornic::undo_command {
namespace {

// How a notice names an item of the list.
std::string Named(UndoList list, const std::string& item) {
  // A link place is never named in the room: an undo must not spread it.
  if (list == UndoList::LinkPlaces) return "A link place";
  const bool member = list == UndoList::Permi || list == UndoList::Trusted;
  return Joined({member ? "User [ " : "Word [ ", item, " ]"});
}

std::string_view Taken(UndoList list) {
  switch (list) {
    case UndoList::Permi: return " off permi-x";
    case UndoList::Word: return " off word-x";
    case UndoList::Allowed: return " counts for word-x again";
    case UndoList::Trusted: return " no longer trusted";
    case UndoList::LinkPlaces: return " no longer allowed";
  }
  return "";
}

std::string_view PutBack(UndoList list) {
  switch (list) {
    case UndoList::Permi: return " back on permi-x";
    case UndoList::Word: return " back on word-x";
    case UndoList::Allowed: return " never counts for word-x again";
    case UndoList::Trusted: return " trusted again";
    case UndoList::LinkPlaces: return " allowed again";
  }
  return "";
}

// Takes back one step of a change: a notice's part ("User [ Bob ]
// unignored"), or nothing when it can no longer be done (`cannot` then
// says why).
std::optional<std::string> UndoStepBack(Step& step, const UndoStep& undone,
                                        std::string& cannot) {
  switch (undone.kind) {
    case UndoStep::Kind::Ignored: {
      std::string name = undone.item;
      const IgnoreOutcome outcome =
          step.Host().UnignoreRoomMember(step.Line().said.room, name, NameMatch::Exact);
      RecordIgnore(step.Log(), false, outcome, name);
      if (outcome == IgnoreOutcome::NoEntry || outcome == IgnoreOutcome::RoomGone) {
        cannot = Joined({"User [ ", undone.item, " ] is not in the room"});
        return std::nullopt;
      }
      // Nothing pending for him may ignore him again, nor lift what is undone.
      step.Timed().DropLift(name);
      step.Timed().OwnerUnignored(name);
      return Joined({"User [ ", name, " ] unignored"});
    }
    case UndoStep::Kind::Added: {
      if (!step.Lists().TakeBackAdded(undone.list, undone.item)) {
        cannot = Joined({Named(undone.list, undone.item), " is no longer listed"});
        return std::nullopt;
      }
      return Joined({Named(undone.list, undone.item), Taken(undone.list)});
    }
    case UndoStep::Kind::Removed: {
      step.Lists().PutBackRemoved(undone);
      return Joined({Named(undone.list, undone.item), PutBack(undone.list),
                     undone.end ? Joined({" until ", FormatMinute(*undone.end)}) : std::string()});
    }
  }
  return std::nullopt;
}

void UndoLatest(Step& step, const std::string&) {
  const double now = step.Host().MonotonicSeconds();
  // A change that can no longer be undone is said so and passed over: the
  // one before it is taken back instead.
  while (std::optional<UndoChange> change = step.Undo().TakeLatest(step.Line().said.room, now)) {
    std::string done, cannot;
    // Newest step first; removals, noted where they stood, go back in that
    // order so that each lands where it was.
    std::vector<UndoStep>& steps = change->steps;
    const bool removals = std::all_of(steps.begin(), steps.end(), [](const UndoStep& undone) {
      return undone.kind == UndoStep::Kind::Removed;
    });
    if (!removals) std::reverse(steps.begin(), steps.end());
    for (const UndoStep& undone : steps) {
      const std::optional<std::string> part = UndoStepBack(step, undone, cannot);
      if (!part) continue;
      step.Log().Record(LogEvent::Undo, undone.item, Joined({*part, " (", change->origin, ")"}));
      done += done.empty() ? *part : Joined({", ", *part});
    }
    if (!done.empty()) {
      step.Post(Joined({"Undone: ", done}));
      return;
    }
    step.Post(Joined({"Cannot undo: ", cannot}));
  }
  step.Post("Nothing to undo");
}

// Takes back what Vornic did last in the room (docs/BEHAVIOUR.md, "Undo").
constexpr StepRow kRows[] = {
    {"!undo", UndoLatest,
     "Takes back the last change in this room (up to 10, within 10 minutes)"},
};

}  // namespace

constexpr StepGroup kSteps{kRows};

}  // namespace vornic::undo_command
