#pragma once
// How word-x inside lines (WordMatcher) and the repeat guard's "same line"
// (WordMatcher::SameLineKeyOf) read a line's characters: one table for
// both, so that the two never read a character apart (docs/BEHAVIOUR.md,
// "Word-x inside lines").
#include <cstdint>

namespace vornic {

// A "1" or a "|" read with the stand-ins: an i or an l.
inline constexpr char32_t kOne = 0xE001;

// A lowered character as the rules read it: a mark that a disguise adds is
// folded ("é" e, "ì" i), a letter of its own is kept ("ñ", "ü", "ø", and
// the letters of Latin Extended-A: "ł", "ş"); a character the room does not
// show (the soft hyphen, zero-width ones) is 0, nothing; a space of any
// width, the no-break space too, is a blank.
// ReadCharacter beyond ASCII, which reads as it stands.
char32_t ReadOtherCharacter(char32_t lowered);
inline char32_t ReadCharacter(char32_t lowered) {
  return lowered < 0x80 ? lowered : ReadOtherCharacter(lowered);
}

// The letter a stand-in stands for (kOne for "1" and "|"), or 0 for a
// character that is none: 0 o, 1 i or l, 3 e, 4 a, 5 s, 7 t, @ a, $ s,
// ! i, | i or l.
inline char32_t StandInLetter(char32_t c) {
  switch (c) {
    case U'0': return U'o';
    case U'1': return kOne;
    case U'3': return U'e';
    case U'4': return U'a';
    case U'5': return U's';
    case U'7': return U't';
    case U'@': return U'a';
    case U'$': return U's';
    case U'!': return U'i';
    case U'|': return kOne;
  }
  return 0;
}

inline bool IsAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
// Letters of every script and the ASCII digits; not punctuation or signs
// of any script, nor bytes that are no character (DecodeUtf8 gives them
// from 0x110000).
inline bool IsLetterOrDigit(char32_t c) {
  if (c < 0x80) return (c >= U'a' && c <= U'z') || IsAsciiDigit(c);
  if (c < 0xC0 || c == 0xD7 || c == 0xF7 || c >= 0x110000) return false;
  if (c >= 0x2000 && c <= 0x2BFF) return false;
  if (c >= 0x3000 && c <= 0x303F) return false;
  return true;
}
inline bool IsLetter(char32_t c) { return IsLetterOrDigit(c) && !IsAsciiDigit(c); }

}  // namespace vornic
