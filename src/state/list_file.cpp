#include "state/list_file.h"

#include <iterator>
#include <map>
#include <utility>

namespace vornic {
namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Steps over the separator at `at` (a comma, CR, LF or CR LF); returns
// whether it was a comma, which always opens one more field.
bool SkipSeparator(std::string_view text, std::size_t& at) {
  if (at >= text.size()) return false;
  if (text[at] == ',') {
    ++at;
    return true;
  }
  if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
    at += 2;
  } else {
    ++at;
  }
  return false;
}

// Whether the item would not read back as itself when written plainly.
bool NeedsQuotes(std::string_view item) {
  if (item.empty()) return false;
  if (IsBlank(item.front()) || item.front() == '"') return true;
  return item.find_first_of(",\r\n") != std::string_view::npos;
}

std::string FileName(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

StringList ParseListFields(std::string_view text) {
  StringList items;
  std::size_t at = 0;
  bool fieldPending = false;  // a comma was just passed
  while (at < text.size() || fieldPending) {
    fieldPending = false;
    while (at < text.size() && IsBlank(text[at])) ++at;
    std::string field;
    if (at < text.size() && text[at] == '"') {
      ++at;
      bool closed = false;
      while (at < text.size()) {
        const std::size_t quote = text.find('"', at);
        if (quote == std::string_view::npos) break;
        field.append(text.substr(at, quote - at));
        at = quote + 1;
        if (at < text.size() && text[at] == '"') {  // a doubled quote
          field += '"';
          ++at;
          continue;
        }
        closed = true;
        break;
      }
      if (!closed) {  // runs to the end of the contents
        if (at < text.size()) field.append(text.substr(at));
        items.push_back(std::move(field));
        break;
      }
      while (at < text.size() && text[at] != ',' && !IsLineEnd(text[at])) {
        ++at;
      }
    } else {
      const std::size_t start = at;
      while (at < text.size() && text[at] != ',' && !IsLineEnd(text[at])) {
        ++at;
      }
      field = std::string(text.substr(start, at - start));
    }
    items.push_back(std::move(field));
    fieldPending = SkipSeparator(text, at);
  }
  return items;
}

namespace {

}  // namespace

StringList MergeListChanges(const StringList& base, const StringList& mine,
                            const StringList& theirs) {
  // Copies of each item `mine` holds beyond `base` (negative: lost).
  std::map<std::string, long> gained;
  for (const std::string& item : mine) ++gained[item];
  for (const std::string& item : base) --gained[item];
  StringList merged;
  for (const std::string& item : theirs) {
    long& count = gained[item];
    if (count < 0) {
      ++count;  // one lost copy leaves
    } else {
      merged.push_back(item);
    }
  }
  // The copies gained are the last ones of each item in `mine`.
  StringList added;
  for (auto item = mine.rbegin(); item != mine.rend(); ++item) {
    long& count = gained[*item];
    if (count > 0) {
      --count;
      added.push_back(*item);
    }
  }
  merged.insert(merged.end(), added.rbegin(), added.rend());
  return merged;
}

std::string FormatListFile(const StringList& items) {
  std::string out;
  for (const std::string& item : items) {
    if (NeedsQuotes(item)) {
      out += '"';
      for (char c : item) {
        if (c == '"') out += '"';
        out += c;
      }
      out += '"';
    } else {
      out += item;
    }
    out += "\r\n";
  }
  return out;
}

ListFile::ListFile(FileStore& files, StorageStatus& status,
                   std::string usualPath, const std::string& userFolder)
    : files_(files),
      status_(status),
      name_(FileName(usualPath)),
      usualPath_(std::move(usualPath)),
      userFolder_(userFolder),
      userPath_(userFolder.empty() ? std::string()
                                   : userFolder + "\\" + name_) {}

const std::string& ListFile::Path() const {
  return inUserFolder_ ? userPath_ : usualPath_;
}

void ListFile::Load(StringList& list, const std::function<void()>& pumpEvents) {
  loaded_ = true;
  FileRead read;
  if (!userPath_.empty()) {
    read = files_.ReadWhole(userPath_);
    inUserFolder_ = read.outcome != FileRead::Outcome::Missing;
  }
  if (!inUserFolder_) read = files_.ReadWhole(usualPath_);
  if (read.outcome == FileRead::Outcome::Unreadable) {
    unread_ = true;
    status_.Report(name_, ListFileProblem::Unreadable, Path());
    return;
  }
  if (read.outcome == FileRead::Outcome::Missing) return;
  encoding_ = read.encoding;
  stored_ = ParseListFields(read.contents);
  list.insert(list.end(), stored_.begin(), stored_.end());
  ++revision_;
  if (pumpEvents) pumpEvents();
}

bool ListFile::Refresh(StringList& list) {
  if (!loaded_) return false;
  if (unread_) {
    const std::size_t before = list.size();
    if (unsaved_) {
      Save(list);
    } else if (ReadBack(list)) {
      status_.Report(name_, ListFileProblem::None, Path());
    }
    if (list.size() == before) return false;
    ++revision_;
    return true;
  }
  const FileRead read = files_.ReadWhole(Path());
  if (read.outcome != FileRead::Outcome::Read) return false;
  StringList theirs = ParseListFields(read.contents);
  if (theirs == stored_) return false;
  StringList merged = MergeListChanges(stored_, list, theirs);
  stored_ = std::move(theirs);
  encoding_ = read.encoding;
  if (merged == list) return false;
  list = std::move(merged);
  ++revision_;
  return true;
}

bool ListFile::Save(StringList& list) {
  ++revision_;
  if (ItemsKnown()) Refresh(list);
  unsaved_ = !Store(list);
  return !unsaved_;
}

bool ListFile::Store(StringList& list) {
  if (!loaded_) return Refuse(ListFileProblem::NotLoaded, Path());
  if (unread_ && !ReadBack(list)) return Refuse(ListFileProblem::Unreadable, Path());
  const std::string contents = FormatListFile(list);
  if (!inUserFolder_) {
    if (files_.ReplaceWhole(usualPath_, contents, encoding_)) {
      stored_ = list;
      status_.Report(name_, ListFileProblem::None, usualPath_);
      return true;
    }
    if (userPath_.empty()) return Refuse(ListFileProblem::NotSaved, usualPath_);
  }
  if (WriteUserCopy(contents)) {
    inUserFolder_ = true;
    stored_ = list;
    status_.Report(name_, ListFileProblem::None, userPath_);
    return true;
  }
  return Refuse(ListFileProblem::NotSaved, userPath_);
}

bool ListFile::Refuse(ListFileProblem problem, const std::string& path) {
  failedPath_ = path;
  status_.Report(name_, problem, path);
  return false;
}

bool ListFile::ReadBack(StringList& list) {
  const FileRead read = files_.ReadWhole(Path());
  if (read.outcome == FileRead::Outcome::Unreadable) return false;
  unread_ = false;
  stored_.clear();
  if (read.outcome == FileRead::Outcome::Read) {
    encoding_ = read.encoding;
    stored_ = ParseListFields(read.contents);
    list.insert(list.end(), stored_.begin(), stored_.end());
  }
  return true;
}

bool ListFile::WriteUserCopy(const std::string& contents) {
  return files_.MakeFolder(userFolder_) &&
         files_.ReplaceWhole(userPath_, contents, encoding_);
}

}  // namespace vornic
