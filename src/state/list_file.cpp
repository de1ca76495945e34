#include "state/list_file.h"

#include <iterator>
#include <unordered_map>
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

ItemHash HashItem(std::string_view item) {
  // FNV-1a over the bytes, then mixed (the finish of splitmix64) so that
  // every bit depends on every byte.
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const char c : item) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3u;
  }
  hash = (hash ^ (hash >> 30)) * 0xbf58476d1ce4e5b9u;
  hash = (hash ^ (hash >> 27)) * 0x94d049bb133111ebu;
  return hash ^ (hash >> 31);
}

std::vector<ItemHash> HashItems(const StringList& items) {
  std::vector<ItemHash> hashes;
  hashes.reserve(items.size());
  for (const std::string& item : items) hashes.push_back(HashItem(item));
  return hashes;
}

StringList MergeListChanges(const std::vector<ItemHash>& base, const StringList& mine,
                            const StringList& theirs) {
  // Copies of each item `mine` holds beyond `base` (negative: lost).
  const std::vector<ItemHash> mineHashes = HashItems(mine);
  std::unordered_map<ItemHash, long> gained;
  for (const ItemHash item : mineHashes) ++gained[item];
  for (const ItemHash item : base) --gained[item];
  StringList merged;
  for (const std::string& item : theirs) {
    long& count = gained[HashItem(item)];
    if (count < 0) {
      ++count;  // one lost copy leaves
    } else {
      merged.push_back(item);
    }
  }
  // The copies gained are the last ones of each item in `mine`.
  std::vector<std::size_t> added;
  for (std::size_t at = mine.size(); at-- > 0;) {
    long& count = gained[mineHashes[at]];
    if (count > 0) {
      --count;
      added.push_back(at);
    }
  }
  for (auto at = added.rbegin(); at != added.rend(); ++at) merged.push_back(mine[*at]);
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

StringList ListFile::TakeItems(const FileRead& read, const std::optional<FileStamp>& stamp) {
  stamp_ = stamp;
  stampKnown_ = true;
  StringList items;
  if (read.outcome == FileRead::Outcome::Read) {
    encoding_ = read.encoding;
    items = ParseListFields(read.contents);
  }
  stored_ = HashItems(items);
  return items;
}

void ListFile::Load(StringList& list, const std::function<void()>& pumpEvents) {
  loaded_ = true;
  FileRead read;
  std::optional<FileStamp> stamp;
  if (!userPath_.empty()) {
    stamp = files_.StampOf(userPath_);
    read = files_.ReadWhole(userPath_);
    inUserFolder_ = read.outcome != FileRead::Outcome::Missing;
  }
  if (!inUserFolder_) {
    stamp = files_.StampOf(usualPath_);
    read = files_.ReadWhole(usualPath_);
  }
  if (read.outcome == FileRead::Outcome::Unreadable) {
    unread_ = true;
    status_.Report(name_, ListFileProblem::Unreadable, Path());
    return;
  }
  StringList items = TakeItems(read, stamp);
  if (read.outcome == FileRead::Outcome::Missing) return;
  list.insert(list.end(), std::make_move_iterator(items.begin()),
              std::make_move_iterator(items.end()));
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
  const std::optional<FileStamp> stamp = files_.StampOf(Path());
  const FileRead read = files_.ReadWhole(Path());
  if (read.outcome != FileRead::Outcome::Read) {
    // Gone: nothing changes (a save writes it again). Unreadable now: it is
    // read again at the next look.
    stamp_ = stamp;
    stampKnown_ = read.outcome == FileRead::Outcome::Missing;
    return false;
  }
  stamp_ = stamp;
  stampKnown_ = true;
  const StringList theirs = ParseListFields(read.contents);
  std::vector<ItemHash> theirHashes = HashItems(theirs);
  if (theirHashes == stored_) return false;
  StringList merged = MergeListChanges(stored_, list, theirs);
  stored_ = std::move(theirHashes);
  encoding_ = read.encoding;
  if (merged == list) return false;
  list = std::move(merged);
  ++revision_;
  return true;
}

bool ListFile::RefreshIfChanged(StringList& list, double now) {
  if (loaded_ && !unread_ && stampKnown_ && now - readWholeAt_ < kReadAtLeastEvery &&
      files_.StampOf(Path()) == stamp_) {
    return false;
  }
  readWholeAt_ = now;
  return Refresh(list);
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
      stored_ = HashItems(list);
      stamp_ = files_.StampOf(usualPath_);
      stampKnown_ = true;
      status_.Report(name_, ListFileProblem::None, usualPath_);
      return true;
    }
    if (userPath_.empty()) return Refuse(ListFileProblem::NotSaved, usualPath_);
  }
  if (WriteUserCopy(contents)) {
    inUserFolder_ = true;
    stored_ = HashItems(list);
    stamp_ = files_.StampOf(userPath_);
    stampKnown_ = true;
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
  const std::optional<FileStamp> stamp = files_.StampOf(Path());
  const FileRead read = files_.ReadWhole(Path());
  if (read.outcome == FileRead::Outcome::Unreadable) return false;
  unread_ = false;
  StringList items = TakeItems(read, stamp);
  list.insert(list.end(), std::make_move_iterator(items.begin()),
              std::make_move_iterator(items.end()));
  return true;
}

bool ListFile::WriteUserCopy(const std::string& contents) {
  return files_.MakeFolder(userFolder_) &&
         files_.ReplaceWhole(userPath_, contents, encoding_);
}

}  // namespace vornic
