#include "commands/common_words.h"

namespace vornic {

extern const char kCommonWordsText[];  // made from common_words.txt at build time

std::vector<std::string_view> WordFileLines(std::string_view text) {
  std::vector<std::string_view> words;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line.front() != '#') words.push_back(line);
  }
  return words;
}

const std::vector<std::string_view>& CommonWords() {
  static const std::vector<std::string_view> words = WordFileLines(kCommonWordsText);
  return words;
}

}  // namespace vornic
