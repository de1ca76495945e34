#pragma once
// Text helpers over UTF-8 strings: code point decoding and the lower-casing
// used by the command patterns and the list removal pass.
#include <string>
#include <string_view>

namespace vornic {

// Code points of a UTF-8 text. A byte that does not start a valid sequence
// comes back as 0x110000 + byte, so it matches only itself.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codePoints);

// The lower-case form of one code point: ASCII and the letters of the
// Windows ANSI code pages (Latin-1, Latin Extended-A, Greek, Cyrillic).
char32_t LowerCodePoint(char32_t c);

// The text with every letter lowered; invalid bytes are kept as they are.
std::string LowerText(std::string_view text);

// Whether `needle` occurs in `haystack`, ignoring case. An empty haystack
// contains nothing; an empty needle occurs in every non-empty haystack.
bool ContainsIgnoringCase(std::string_view haystack, std::string_view needle);

// The text without the blanks (spaces and tabs) at its start and end.
std::string_view TrimBlanks(std::string_view text);

// The text from its `position`-th code point on (counted from 1); "" when
// the text is shorter.
std::string TextFromCharacter(std::string_view text, std::size_t position);

}  // namespace vornic
