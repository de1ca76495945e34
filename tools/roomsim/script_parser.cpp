#include "script_parser.h"

#include "chat_text.h"

std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    const char* escaped = text[i] != '\\' ? nullptr
                          : next == 't'    ? "\t"
                          : next == 'r'    ? "\r"
                          : next == 'n'    ? "\n"
                          : next == '\\'   ? "\\"
                                           : nullptr;
    if (escaped) {
      out += escaped;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string Unquote(std::string_view text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  return std::string(text);
}

bool ScriptLine::IsEmptyOrComment() const {
  const size_t first = text_.find_first_not_of(" \t");
  return first == std::string_view::npos || text_[first] == '#';
}

void ScriptLine::SkipBlanks() {
  while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
}

std::optional<std::string> ScriptLine::NextWord() {
  SkipBlanks();
  if (pos_ >= text_.size()) return std::nullopt;
  size_t end;
  std::string_view word;
  if (text_[pos_] == '"') {
    end = text_.find('"', pos_ + 1);
    if (end == std::string_view::npos) end = text_.size();
    word = text_.substr(pos_ + 1, end - pos_ - 1);
    pos_ = end < text_.size() ? end + 1 : end;
  } else {
    end = text_.find_first_of(" \t", pos_);
    if (end == std::string_view::npos) end = text_.size();
    word = text_.substr(pos_, end - pos_);
    pos_ = end;
  }
  return Unescape(word);
}

std::string ScriptLine::Rest() {
  SkipBlanks();
  const std::string_view rest = text_.substr(pos_ < text_.size() ? pos_ : text_.size());
  pos_ = text_.size();
  return Unescape(rest);
}

std::string ScriptLine::NameRest() {
  SkipBlanks();
  const std::string_view rest = text_.substr(pos_ < text_.size() ? pos_ : text_.size());
  pos_ = text_.size();
  return Unescape(Unquote(rest));
}

std::optional<std::pair<std::string, std::string>> ScriptLine::RestAndLastWord() {
  SkipBlanks();
  std::string_view rest = text_.substr(pos_ < text_.size() ? pos_ : text_.size());
  pos_ = text_.size();
  const size_t last_end = rest.find_last_not_of(" \t");
  if (last_end == std::string_view::npos) return std::nullopt;
  rest = rest.substr(0, last_end + 1);
  const size_t split = rest.find_last_of(" \t");
  if (split == std::string_view::npos) return std::make_pair(std::string(), std::string(rest));
  const std::string leading = TrimBlanks(rest.substr(0, split));
  return std::make_pair(Unescape(Unquote(leading)), Unescape(rest.substr(split + 1)));
}
