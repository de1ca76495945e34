/*
 * Pure string functions that build a new string from a view and keep no state, so they can be
 * called in any order.
 */
#include "chat_text.h"

std::string StripTags(std::string_view text) {
  std::string shown;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t open = text.find('<', pos);
    if (open == std::string_view::npos) break;
    const size_t close = text.find('>', open + 1);
    // The tail is then copied as it stands: "<b>hi</b> <3" gives "hi <3".
    if (close == std::string_view::npos) break;
    shown.append(text.substr(pos, open - pos));
    pos = close + 1;
  }
  shown.append(text.substr(pos));
  return shown;
}

std::string TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

std::string EscapeLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // The backslash is doubled so that a typed "\n" stays distinct from a real line feed.
    if (c == '\\') out += "\\\\";
    else if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else out += c;
  }
  return out;
}

std::string DisplayedLine(std::string_view sender, std::string_view text) {
  std::string line(sender);
  line += ":\t";
  line.append(text);
  return line;
}
