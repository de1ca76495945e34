#include "commands/name_reading.h"

#include "commands/word_reading.h"
#include "state/text.h"

namespace vornic {
namespace {

// The letter `c` reads as in a name, or 0 for a character a name's reading
// drops (blanks, punctuation, invisible characters). `keepWildcards`: "*"
// and "?" stand for themselves.
char32_t NameLetter(char32_t lowered, bool keepWildcards) {
  if (keepWildcards && (lowered == U'*' || lowered == U'?')) return lowered;
  const char32_t c = ReadCharacter(lowered);
  if (c == 0) return 0;
  const char32_t standIn = StandInLetter(c);
  const char32_t letter = standIn != 0 ? standIn : c;
  if (letter == U'i' || letter == U'l') return kOne;  // 1 and | stand for either
  return standIn != 0 || IsLetterOrDigit(c) ? letter : 0;
}

std::u32string Read(std::string_view name, bool keepWildcards) {
  std::u32string read;
  for (const char32_t c : DecodeUtf8(LowerText(name))) {
    const char32_t letter = NameLetter(c, keepWildcards);
    if (letter == 0) continue;
    // A letter in a row counts once; a "*" twice is still any run.
    if (!read.empty() && read.back() == letter && letter != U'?') continue;
    read.push_back(letter);
  }
  return read;
}

}  // namespace

std::string ClientNameKey(std::string_view name) {
  std::string key;
  for (const char c : LowerText(name)) {
    if (c != ' ' && c != '\t') key.push_back(c);
  }
  return key;
}

std::u32string NameReading(std::string_view name) { return Read(name, false); }

std::u32string NamePatternReading(std::string_view pattern) { return Read(pattern, true); }

}  // namespace vornic
