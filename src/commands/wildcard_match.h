#pragma once
// The pattern test of the chat commands.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vornic {

// A pattern read once and tested against many texts: "*" any run (none
// included), "?" one character, "#" one digit 0-9, "[set]" one character in
// the set, "[!set]" one not in it (a set may hold ranges such as "a-z");
// every other character matches only itself. A "[" without a closing "]"
// stands for itself. Characters compare exactly, code point by code point.
class WildcardPattern {
 public:
  explicit WildcardPattern(std::string_view pattern);

  // Whether the whole of `loweredText` (decoded) matches. Runs in at most
  // text length x pattern length steps, whatever the stars.
  bool Matches(std::u32string_view loweredText) const;

 private:
  // One element of the pattern. Every kind but kStar matches exactly one
  // character, which keeps the single-backtrack-point matcher correct.
  struct Token {
    enum Kind { kLiteral, kAnyOne, kDigit, kSet, kStar } kind = kLiteral;
    char32_t literal = 0;
    bool negated = false;
    std::vector<std::pair<char32_t, char32_t>> ranges;

    bool Matches(char32_t c) const;
  };
  std::vector<Token> tokens_;
};

// The same test of one text against a pattern read for it alone.
bool WildcardMatch(std::string_view loweredText, std::string_view pattern);

}  // namespace vornic
