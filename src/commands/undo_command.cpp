#include "commands/undo_command.h"

#include <algorithm>

#include "commands/ignore_record.h"
#include "state/calendar.h"
#include "state/case_numbers.h"
#include "state/text.h"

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

// What taking back a change came to: each part as its notice says it.
struct TakenBack {
  std::vector<std::string> done;     // "User [ Bob ] unignored"
  std::vector<std::string> notDone;  // could be tried again: "User [ Bob ] is still ignored (...)"
  std::vector<std::string> cannot;   // can no longer be done: "User [ Bob ] is not in the room"
  std::vector<UndoStep> kept;        // the steps not done, kept for another "!undo"
};

std::string JoinedParts(const std::vector<std::string>& parts) {
  std::string all;
  for (const std::string& part : parts) all += all.empty() ? part : Joined({", ", part});
  return all;
}

// Takes back one step of a change into `taken`.
void UndoStepBack(Step& step, const UndoStep& undone, TakenBack& taken) {
  switch (undone.kind) {
    case UndoStep::Kind::Ignored: {
      std::string name = undone.item;
      const IgnoreOutcome outcome =
          step.Host().UnignoreRoomMember(step.Line().said.room, name, NameMatch::Exact);
      RecordIgnore(step.Log(), false, outcome, name);
      if (outcome == IgnoreOutcome::NoEntry || outcome == IgnoreOutcome::RoomGone) {
        taken.cannot.push_back(Joined({"User [ ", undone.item, " ] is not in the room"}));
        return;
      }
      if (outcome != IgnoreOutcome::Done) {
        // He is still ignored: his lift, if any, stays to unignore him, and
        // the change stays for another "!undo".
        taken.notDone.push_back(
            Joined({"User [ ", name, " ] is still ignored (", IgnoreFailure(outcome), ")"}));
        taken.kept.push_back(undone);
        return;
      }
      // Nothing pending for him may ignore him again, nor lift what is undone.
      step.Timed().DropLift(name);
      step.Timed().OwnerUnignored(name);
      taken.done.push_back(Joined({"User [ ", name, " ] unignored"}));
      return;
    }
    case UndoStep::Kind::Added: {
      if (!step.Lists().TakeBackAdded(undone.list, undone.item, undone.end)) {
        taken.cannot.push_back(Joined({Named(undone.list, undone.item), " is no longer listed"}));
        return;
      }
      taken.done.push_back(Joined({Named(undone.list, undone.item), Taken(undone.list)}));
      return;
    }
    case UndoStep::Kind::EndChanged: {
      if (!step.Lists().PutBackEnd(undone)) {
        taken.cannot.push_back(Joined({Named(undone.list, undone.item), " is no longer listed"}));
        return;
      }
      taken.done.push_back(Joined({Named(undone.list, undone.item), " on permi-x ",
                                   undone.end ? Joined({"until ", FormatMinute(*undone.end)})
                                              : std::string("for good"),
                                   " again"}));
      return;
    }
    case UndoStep::Kind::Struck: {
      // His strikes as they were before it (docs/BEHAVIOUR.md, "Strikes").
      step.Strikes().PutBack(undone.item, undone.end);
      taken.done.push_back(Joined({"strike taken back from User [ ", undone.item, " ]"}));
      return;
    }
    case UndoStep::Kind::Removed: {
      step.Lists().PutBackRemoved(undone);
      taken.done.push_back(
          Joined({Named(undone.list, undone.item), PutBack(undone.list),
                  undone.end ? Joined({" until ", FormatMinute(*undone.end)}) : std::string()}));
      return;
    }
  }
}

std::string CaseOf(const UndoChange& change) {
  return change.caseNumber > 0 ? Joined({" #", std::to_string(change.caseNumber)}) : "";
}

// Takes `change` back as far as it can be, logs and tells what was and was
// not taken back; true when anything was done or can be tried again (a
// change that can no longer be done at all is only said so).
bool TakeBack(Step& step, UndoChange change) {
  TakenBack taken;
  // Newest step first; removals, noted where they stood, go back in that
  // order so that each lands where it was.
  std::vector<UndoStep>& steps = change.steps;
  const bool removals = std::all_of(steps.begin(), steps.end(), [](const UndoStep& undone) {
    return undone.kind == UndoStep::Kind::Removed;
  });
  if (!removals) std::reverse(steps.begin(), steps.end());
  for (const UndoStep& undone : steps) {
    const std::size_t before = taken.done.size();
    UndoStepBack(step, undone, taken);
    if (taken.done.size() == before) continue;
    step.Log().Record(LogEvent::Undo, undone.item,
                      Joined({taken.done.back(), " (", change.origin, CaseOf(change), ")"}));
  }
  const std::string number = CaseOf(change);
  if (!taken.kept.empty()) {
    std::reverse(taken.kept.begin(), taken.kept.end());  // back in the order made
    UndoChange left = change;
    left.steps = std::move(taken.kept);
    step.Undo().Record(std::move(left));
  }
  std::string notice;
  if (!taken.done.empty()) notice = Joined({"Undone", number, ": ", JoinedParts(taken.done)});
  if (!taken.notDone.empty()) {
    notice += notice.empty() ? Joined({"Not undone", number, ": "}) : "; not undone: ";
    notice += JoinedParts(taken.notDone);
  }
  if (notice.empty()) {
    step.Post(Joined({"Cannot undo", number, ": ", JoinedParts(taken.cannot)}));
    return false;
  }
  if (!taken.cannot.empty()) notice += Joined({"; cannot undo: ", JoinedParts(taken.cannot)});
  step.Post(notice);
  return true;
}

bool Owners(const UndoChange& change) { return change.Owners(); }
bool ACatch(const UndoChange& change) { return !change.Owners(); }

// "!undo": the owner's own last change. One that can no longer be undone is
// said so and passed over: the one before it is taken back instead.
void UndoOwn(Step& step) {
  const WindowHandle room = step.Line().said.room;
  const double now = step.Host().MonotonicSeconds();
  while (std::optional<UndoChange> change = step.Undo().Take(room, now, Owners)) {
    if (TakeBack(step, std::move(*change))) return;
  }
  // A catch is never taken back by a bare "!undo": a member caught since
  // must not take the owner's undo. Where one is there, the notice says how.
  if (const UndoChange* caught = step.Undo().Newest(room, now, ACatch)) {
    const std::string& member = caught->steps.front().item;
    step.Post(caught->caseNumber > 0
                  ? Joined({"Nothing of yours to undo; !undo ",
                            std::to_string(caught->caseNumber), " takes back the catch of User [ ",
                            member, " ]"})
                  : Joined({"Nothing of yours to undo; !undo ", member,
                            " takes back the catch of User [ ", member, " ]"}));
    return;
  }
  step.Post("Nothing to undo");
}

void UndoLatest(Step& step, const std::string&) { UndoOwn(step); }

// "!undo NAME": the last change concerning that member (as screen names
// compare); "!undo 41", "!undo #41": case 41. A trailing blank alone is
// "!undo".
void UndoGiven(Step& step, const std::string& argument) {
  const std::string given(TrimBlanks(argument));
  if (given.empty()) {
    UndoOwn(step);
    return;
  }
  const WindowHandle room = step.Line().said.room;
  const double now = step.Host().MonotonicSeconds();
  if (const std::int64_t number = ParseCaseNumber(given); number > 0) {
    std::optional<UndoChange> change = step.Undo().Take(
        room, now, [number](const UndoChange& kept) { return kept.caseNumber == number; });
    if (!change) {
      step.Post(Joined({"Cannot undo #", std::to_string(number),
                        ": no change of this room's last 10 minutes has that number"}));
      return;
    }
    TakeBack(step, std::move(*change));
    return;
  }
  std::optional<UndoChange> change = step.Undo().Take(
      room, now, [&given](const UndoChange& kept) { return kept.Concerns(given); });
  if (!change) {
    step.Post(Joined({"Nothing to undo for User [ ", given, " ]"}));
    return;
  }
  TakeBack(step, std::move(*change));
}

// What Vornic did in the room, taken back (docs/BEHAVIOUR.md, "Undo").
constexpr StepRow kRows[] = {
    {"!undo", UndoLatest,
     "Takes back your last change in this room (up to 10, within 10 minutes)"},
    {"!undo *", UndoGiven, "Takes back the last change of a member (!undo NAME) or case N"},
};

}  // namespace

constexpr StepGroup kSteps{kRows};

}  // namespace vornic::undo_command
