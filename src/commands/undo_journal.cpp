/*
 * Keeps the changes sorted by time, so a search can walk back from the newest and stop at the
 * first one too old. Age alone removes nothing: an expired change stays, unseen by searches, until
 * newer ones of its kind push it out.
 */
#include "commands/undo_journal.h"

#include <algorithm>
#include <utility>

#include "host/room_list_pick.h"

namespace vornic {

bool UndoChange::Concerns(std::string_view name) const {
  return std::any_of(steps.begin(), steps.end(), [&](const UndoStep& step) {
    // A strike's step counts through its default list, Permi; a word-x item spelled like the name
    // does not.
    const bool member = step.kind == UndoStep::Kind::Ignored || step.list == UndoList::Permi ||
                        step.list == UndoList::Trusted;
    return member && SameScreenName(step.item, name);
  });
}

void UndoJournal::Record(UndoChange change) {
  if (change.steps.empty()) return;
  // Read before the move below, which may empty `origin`.
  const bool owners = change.Owners();
  // A change put back (an undo that could not be done whole) keeps its time.
  const auto later = std::upper_bound(
      changes_.begin(), changes_.end(), change.at,
      [](double at, const UndoChange& kept) { return at < kept.at; });
  changes_.insert(later, std::move(change));
  const auto ofKind = [owners](const UndoChange& kept) { return kept.Owners() == owners; };
  // Counted per kind, so an eleventh catch drops the oldest catch and never a change of the
  // owner's.
  if (static_cast<std::size_t>(std::count_if(changes_.begin(), changes_.end(), ofKind)) >
      kUndoKept) {
    changes_.erase(std::find_if(changes_.begin(), changes_.end(), ofKind));
  }
}

std::deque<UndoChange>::const_iterator UndoJournal::Find(WindowHandle room, double now,
                                                         const Wanted& wanted) const {
  for (auto change = changes_.rbegin(); change != changes_.rend(); ++change) {
    // Exactly 600 seconds old still counts.
    if (now - change->at > kUndoSeconds) break;  // this one and all before it are too old
    if (change->room != room && change->room != kFrontRoom) continue;
    // A reverse iterator's base() is one element further on, hence the step first.
    if (wanted(*change)) return std::next(change).base();
  }
  return changes_.end();
}

std::optional<UndoChange> UndoJournal::Take(WindowHandle room, double now,
                                            const Wanted& wanted) {
  const auto found = Find(room, now, wanted);
  if (found == changes_.end()) return std::nullopt;
  UndoChange taken = *found;
  changes_.erase(found);
  return taken;
}

// The pointer holds only until the next Record or Take.
const UndoChange* UndoJournal::Newest(WindowHandle room, double now, const Wanted& wanted) const {
  const auto found = Find(room, now, wanted);
  return found == changes_.end() ? nullptr : &*found;
}

}  // namespace vornic
