/*
 * Holds at most one warning line per list and joins them into the text shown. Each report replaces
 * or removes its own list's line, then the whole text is built again and handed on only if it
 * differs from the last.
 */
#include "app/storage_warnings.h"

#include <utility>

namespace vornic {

StorageWarnings::StorageWarnings(std::function<void(const std::string&)> show)
    : show_(std::move(show)) {}

void StorageWarnings::Report(const std::string& list, ListFileProblem problem,
                             const std::string& path) {
  switch (problem) {
    case ListFileProblem::None:
      // Erasing a list that has no line does nothing, so a success may be reported every time.
      lines_.erase(list);
      break;
    case ListFileProblem::Unreadable:
      lines_[list] = "Cannot read " + path +
                     " (another program may hold it open, or it is in an encoding "
                     "Vornic does not read). Its entries are "
                     "not in use, and the file is left as it is; the next "
                     "change to the list reads it again.";
      break;
    case ListFileProblem::NotSaved:
      lines_[list] = "Cannot save " + path +
                     ". Changes to the list are kept only while Vornic runs; "
                     "the next change tries again.";
      break;
    case ListFileProblem::NotLoaded:
      lines_[list] = "Did not save " + path +
                     ": the list was not loaded yet, and saving it then would "
                     "replace the file's entries. The change is kept only "
                     "while Vornic runs.";
      break;
  }
  std::string text;
  // The map goes by list name, so the same problems give the same text in whatever order they were
  // reported.
  for (const auto& [name, line] : lines_) {
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  if (text == text_) return;
  // Stored before the call, so Text() already gives the new text inside show_.
  text_ = std::move(text);
  if (show_) show_(text_);
}

}  // namespace vornic
