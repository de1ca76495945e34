#include "commands/word_reading.h"

#include <string_view>

namespace vornic {
namespace {

// The base letters of U+00E0 to U+00FF, "." for a character kept as it is.
// Acute, grave and circumflex accents, the tilde on a and o, and the
// diaeresis on e, i and y only mark how a letter sounds and fold; ñ, ä, ö,
// ü, å, æ, ç, ø, ð and þ are letters of their own in the languages that
// use them ("año" is not "ano", "schwül" not "schwul"), and so is every
// letter of Latin Extended-A ("sık" is not "sik").
constexpr std::u32string_view kFoldedMarks = U"aaaa....eeeeiiii..oooo...uuu.y.y";
static_assert(kFoldedMarks.size() == 0x100 - 0xE0);

}  // namespace

char32_t ReadOtherCharacter(char32_t c) {
  if (c >= 0xE0 && c <= 0xFF) {
    const char32_t base = kFoldedMarks[c - 0xE0];
    return base == U'.' ? c : base;
  }
  switch (c) {
    case 0x00AD:  // soft hyphen: code page 1252 has it, the room shows nothing
    case 0x034F:  // combining grapheme joiner
    case 0x180E:  // Mongolian vowel separator
    case 0x200B: case 0x200C: case 0x200D: case 0x2060:  // zero-width
    case 0xFEFF:  // zero-width no-break space
      return 0;
    case 0x00A0: case 0x1680: case 0x202F: case 0x205F: case 0x3000:
      return U' ';
  }
  if (c >= 0x2000 && c <= 0x200A) return U' ';  // spaces of every width
  if (c >= 0x0300 && c <= 0x036F) return 0;     // combining marks: added, never a letter's own
  return c;
}

}  // namespace vornic
