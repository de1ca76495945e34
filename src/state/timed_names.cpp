#include "state/timed_names.h"

#include <algorithm>

#include "state/calendar.h"
#include "state/log_line.h"

namespace vornic {

std::string FormatTimedNames(const TimedNames& names) {
  std::string text;
  for (const TimedName& entry : names) {
    text += EscapeLogField(entry.name);
    text += '\t';
    text += FormatMinute(entry.end);
    text += "\r\n";
  }
  return text;
}

TimedNames ParseTimedNames(std::string_view text) {
  TimedNames names;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (end < text.size() && text[end] == '\r' && at < text.size() && text[at] == '\n') ++at;
    const std::size_t tab = line.rfind('\t');
    if (tab == std::string_view::npos || tab == 0) continue;
    const std::optional<std::int64_t> minute = ParseMinute(line.substr(tab + 1));
    if (!minute) continue;
    names.push_back({UnescapeLogField(line.substr(0, tab)), *minute});
  }
  return names;
}

TimedNamesFile::TimedNamesFile(FileStore& files, StorageStatus& status, const std::string& folder,
                               std::string fileName)
    : files_(files),
      status_(status),
      folder_(folder),
      name_(std::move(fileName)),
      path_(folder.empty() ? std::string() : folder + "\\" + name_) {}

void TimedNamesFile::Set(const std::string& name, std::int64_t end) {
  Drop(name);
  names_.push_back({name, end});
}

bool TimedNamesFile::Drop(const std::string& name) {
  if (unread_) settled_.insert(name);
  return std::erase_if(names_, [&](const TimedName& entry) { return entry.name == name; }) > 0;
}

void TimedNamesFile::Load() {
  if (path_.empty()) return;
  const FileRead read = files_.ReadWhole(path_);
  if (read.outcome == FileRead::Outcome::Unreadable) {
    unread_ = true;
    status_.Report(name_, ListFileProblem::Unreadable, path_);
    return;
  }
  if (read.outcome == FileRead::Outcome::Read) names_ = ParseTimedNames(read.contents);
}

bool TimedNamesFile::Save() {
  if (path_.empty()) return false;
  unsaved_ = !Store();
  return !unsaved_;
}

bool TimedNamesFile::Store() {
  if (unread_ && !ReadBack()) {
    status_.Report(name_, ListFileProblem::Unreadable, path_);
    return false;
  }
  const bool saved = files_.MakeFolder(folder_) &&
                     files_.ReplaceWhole(path_, FormatTimedNames(names_), TextEncoding::Utf8);
  status_.Report(name_, saved ? ListFileProblem::None : ListFileProblem::NotSaved, path_);
  return saved;
}

bool TimedNamesFile::ReadBack() {
  const FileRead read = files_.ReadWhole(path_);
  if (read.outcome == FileRead::Outcome::Unreadable) return false;
  unread_ = false;
  if (read.outcome == FileRead::Outcome::Read) {
    for (TimedName& stored : ParseTimedNames(read.contents)) {
      const bool known = settled_.contains(stored.name) ||
                         std::any_of(names_.begin(), names_.end(), [&](const TimedName& entry) {
                           return entry.name == stored.name;
                         });
      if (!known) names_.push_back(std::move(stored));
    }
  }
  settled_.clear();
  return true;
}

}  // namespace vornic
