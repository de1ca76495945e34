#include "commands/name_reading.h"

#include <algorithm>

#include "commands/word_reading.h"
#include "state/text.h"

namespace vornic {
namespace {

// The letter `lowered` reads as in a name, or 0 for a character a name's
// reading drops (blanks, punctuation, invisible characters).
// `keepWildcards`: "*" and "?" stand for themselves.
char32_t NameLetter(char32_t lowered, bool keepWildcards) {
  if (keepWildcards && (lowered == U'*' || lowered == U'?')) return lowered;
  const char32_t c = ReadCharacter(lowered);
  if (c == 0) return 0;
  const char32_t standIn = StandInLetter(c);
  const char32_t letter = standIn != 0 ? standIn : c;
  if (letter == U'i' || letter == U'l') return kOne;  // 1 and | stand for either
  return standIn != 0 || IsLetterOrDigit(c) ? letter : 0;
}

NameRuns Read(std::string_view name, bool keepWildcards) {
  NameRuns runs;
  for (const char32_t c : DecodeUtf8(LowerText(name))) {
    const char32_t letter = NameLetter(c, keepWildcards);
    if (letter == 0) continue;
    const bool wildcard = keepWildcards && (letter == U'*' || letter == U'?');
    if (!wildcard && !runs.empty() && runs.back().letter == letter) {
      // i and l are one letter, so "ill" is no l drawn out: their runs
      // count exactly ("Bil" is not "Bill", "BiII" is).
      const std::uint8_t most = letter == kOne ? 250 : kDrawnOut;
      runs.back().times = std::min<std::uint8_t>(runs.back().times + 1, most);
      continue;
    }
    // A run of stars is one star; each "?" is one run.
    if (letter == U'*' && !runs.empty() && runs.back().letter == U'*') continue;
    runs.push_back({letter, 1});
  }
  return runs;
}

}  // namespace

std::string ClientNameKey(std::string_view name) {
  std::string key;
  for (const char c : LowerText(name)) {
    if (c != ' ' && c != '\t') key.push_back(c);
  }
  return key;
}

NameRuns NameReading(std::string_view name) { return Read(name, false); }

NameRuns NamePatternReading(std::string_view pattern) { return Read(pattern, true); }

bool ReadAlike(const NameRuns& a, const NameRuns& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](NameRun x, NameRun y) {
    if (x.letter != y.letter) return false;
    if (x.letter == kOne) return x.times == y.times;
    return x.times == y.times || x.times == kDrawnOut || y.times == kDrawnOut;
  });
}

}  // namespace vornic
