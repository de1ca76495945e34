// Fuzzes word-x inside lines against a plain reference of the same rules
// (tests/native/fakes/plain_word_rules.h): the input is the word-x entries,
// one a line, then an empty line, the allowed words, another empty line,
// and the lines to read. No entry, allowed word or line may fault, hang or
// leak; every find names an entry once, in the list's order; the entries
// WordxIndex finds in a line are exactly those the plain rules find, and
// those that are exactly the line (the whole-line rule). The reference
// tries every entry at every word, so only the first 16 entries, 8 allowed
// words and 8 lines of up to 256 bytes are read: more only cost time.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>

#include "commands/wordx_in_lines.h"
#include "fakes/plain_word_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  constexpr std::size_t kMost[3] = {16, 8, 8};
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
    if (parts[part].size() < kMost[part] && line.size() <= 256) parts[part].emplace_back(line);
  }
  const vornic::StringList& entries = parts[0];
  const vornic::WordxIndex index(entries, parts[1]);
  const vornic::plain::Rules rules(entries, parts[1]);
  for (const std::string& line : parts[2]) {
    const std::vector<std::size_t> found = index.Find(line);
    if (!std::is_sorted(found.begin(), found.end()) ||
        std::adjacent_find(found.begin(), found.end()) != found.end() ||
        (!found.empty() && found.back() >= entries.size())) {
      std::abort();
    }
    std::set<std::size_t> expected = rules.Find(line);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i] == line) expected.insert(i);
    }
    if (std::set<std::size_t>(found.begin(), found.end()) != expected) {
      std::fprintf(stderr, "line [%s]: the matcher finds %zu entries, the plain rules %zu\n",
                   line.c_str(), found.size(), expected.size());
      std::abort();
    }
    index.matcher().Readings(line);
  }
  return 0;
}
