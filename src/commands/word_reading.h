#pragma once
// How word-x inside lines (WordMatcher) and the repeat guard's "same line"
// (WordMatcher::SameLineKeyOf) read a line's characters: one table for
// both, so that the two never read a character apart (docs/BEHAVIOUR.md,
// "Word-x inside lines").
namespace vornic {

// A "1" or a "|" read with the stand-ins: an i or an l.
inline constexpr char32_t kOne = 0xE001;

// A lowered character as the rules read it: a mark that a disguise adds is
// folded ("é" e, "ì" i), a letter of its own is kept ("ñ", "ü", "ø", and
// the letters of Latin Extended-A: "ł", "ş"); a character the room does not
// show (the soft hyphen, zero-width ones) is 0, nothing; a space of any
// width, the no-break space too, is a blank.
char32_t ReadCharacter(char32_t lowered);

// The letter a stand-in stands for (kOne for "1" and "|"), or 0 for a
// character that is none: 0 o, 1 i or l, 3 e, 4 a, 5 s, 7 t, @ a, $ s,
// ! i, | i or l.
char32_t StandInLetter(char32_t c);

inline bool IsAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
// Letters of every script and the ASCII digits; not punctuation or signs
// of any script, nor bytes that are no character (DecodeUtf8 gives them
// from 0x110000).
bool IsLetterOrDigit(char32_t c);
inline bool IsLetter(char32_t c) { return IsLetterOrDigit(c) && !IsAsciiDigit(c); }

}  // namespace vornic
