#include "commands/undo_journal.h"

#include <utility>

namespace vornic {

void UndoJournal::Record(UndoChange change) {
  if (change.steps.empty()) return;
  changes_.push_back(std::move(change));
  while (changes_.size() > kUndoKept) changes_.pop_front();
}

std::optional<UndoChange> UndoJournal::TakeLatest(WindowHandle room, double now) {
  for (auto change = changes_.rbegin(); change != changes_.rend(); ++change) {
    if (now - change->at > kUndoSeconds) break;  // this one and all before it are too old
    if (change->room != room && change->room != kFrontRoom) continue;
    UndoChange taken = std::move(*change);
    changes_.erase(std::next(change).base());
    return taken;
  }
  return std::nullopt;
}

}  // namespace vornic
