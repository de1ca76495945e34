// Fuzzes word-x inside lines: the input is the word-x entries, one a line,
// then an empty line, the allowed words, another empty line, and the lines
// to read. No entry, allowed word or line may fault, hang or leak, and every
// find names an entry once, in the list's order; a line that is exactly an
// entry is found by it (WordxIndex).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "commands/wordx_in_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  vornic::StringList parts[3];
  int part = 0;
  while (!input.empty()) {
    const std::size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    if (line.empty() && part < 2) {
      ++part;
      continue;
    }
    parts[part].emplace_back(line);
  }
  const vornic::StringList& entries = parts[0];
  const vornic::WordxIndex index(entries, parts[1]);
  for (const std::string& line : parts[2]) {
    const std::vector<std::size_t> found = index.Find(line);
    if (!std::is_sorted(found.begin(), found.end()) ||
        std::adjacent_find(found.begin(), found.end()) != found.end() ||
        (!found.empty() && found.back() >= entries.size())) {
      std::abort();
    }
    const auto exact = std::find(entries.begin(), entries.end(), line);
    if (exact != entries.end() &&
        !std::binary_search(found.begin(), found.end(),
                            static_cast<std::size_t>(exact - entries.begin()))) {
      std::abort();
    }
    index.matcher().Readings(line);
  }
  return 0;
}
