#include "commands/wildcard_match.h"

#include "state/text.h"

namespace vornic {

bool WildcardPattern::Token::Matches(char32_t c) const {
  switch (kind) {
    case kLiteral: return c == literal;
    case kAnyOne: return true;
    case kDigit: return c >= U'0' && c <= U'9';
    case kSet: {
      bool inSet = false;
      for (const auto& [low, high] : ranges) {
        if (c >= low && c <= high) inSet = true;
      }
      return inSet != negated;
    }
    case kStar: return false;
  }
  return false;
}

WildcardPattern::WildcardPattern(std::string_view patternText) {
  const std::u32string pattern = DecodeUtf8(patternText);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    Token token;
    const char32_t c = pattern[i];
    if (c == U'*') {
      // Runs of stars mean the same as one.
      if (!tokens_.empty() && tokens_.back().kind == Token::kStar) continue;
      token.kind = Token::kStar;
    } else if (c == U'?') {
      token.kind = Token::kAnyOne;
    } else if (c == U'#') {
      token.kind = Token::kDigit;
    } else if (c == U'[' && pattern.find(U']', i + 1) != std::u32string::npos) {
      const std::size_t close = pattern.find(U']', i + 1);
      token.kind = Token::kSet;
      std::size_t j = i + 1;
      if (j < close && pattern[j] == U'!') {
        token.negated = true;
        ++j;
      }
      while (j < close) {
        if (j + 2 < close && pattern[j + 1] == U'-') {
          token.ranges.emplace_back(pattern[j], pattern[j + 2]);
          j += 3;
        } else {
          token.ranges.emplace_back(pattern[j], pattern[j]);
          ++j;
        }
      }
      i = close;
    } else {
      token.literal = c;
    }
    tokens_.push_back(std::move(token));
  }
}

bool WildcardPattern::Matches(std::u32string_view text) const {
  // Greedy matching that remembers only the last star: when a later token
  // fails, the last star takes one more character and matching resumes.
  std::size_t t = 0, p = 0;
  std::size_t starToken = tokens_.size(), starText = 0;
  while (t < text.size()) {
    if (p < tokens_.size() && tokens_[p].kind == Token::kStar) {
      starToken = p++;
      starText = t;
    } else if (p < tokens_.size() && tokens_[p].Matches(text[t])) {
      ++p;
      ++t;
    } else if (starToken != tokens_.size()) {
      p = starToken + 1;
      t = ++starText;
    } else {
      return false;
    }
  }
  while (p < tokens_.size() && tokens_[p].kind == Token::kStar) ++p;
  return p == tokens_.size();
}

bool WildcardMatch(std::string_view loweredText, std::string_view pattern) {
  return WildcardPattern(pattern).Matches(DecodeUtf8(loweredText));
}

}  // namespace vornic
