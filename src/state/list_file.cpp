#include "state/list_file.h"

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
      const std::size_t close = text.find('"', at + 1);
      if (close == std::string_view::npos) {
        items.emplace_back(text.substr(at + 1));
        break;
      }
      field = std::string(text.substr(at + 1, close - at - 1));
      at = close + 1;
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

std::string FormatListFile(const StringList& items) {
  std::string out;
  for (const std::string& item : items) {
    out += item;
    out += "\r\n";
  }
  return out;
}

void LoadListFile(FileStore& files, const std::string& path, StringList& list,
                  const std::function<void()>& pumpEvents) {
  const std::optional<std::string> contents = files.ReadWhole(path);
  if (!contents) return;
  StringList items = ParseListFields(*contents);
  list.insert(list.end(), std::make_move_iterator(items.begin()),
              std::make_move_iterator(items.end()));
  if (pumpEvents) pumpEvents();
}

bool SaveListFile(FileStore& files, const std::string& path,
                  const StringList& list) {
  return files.ReplaceWhole(path, FormatListFile(list));
}

}  // namespace vornic
