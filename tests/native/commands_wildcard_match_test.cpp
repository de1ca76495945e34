/*
 * Checks WildcardMatch in two ways: a table of text and pattern pairs with the expected answer,
 * and a long line that makes a naive matcher retry far too often. The rows cover `*`, `?`, `#`,
 * bracket sets, an unclosed bracket and UTF-8 letters.
 */
#include <gtest/gtest.h>

#include <string>

#include "commands/wildcard_match.h"

namespace vornic {
namespace {

TEST(WildcardMatch, MatchesTheWholeText) {
  struct Case {
    const char* text;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"!cmds", "!cmds", true},        {"!cmds now", "!cmds", false},
      {"x!cmds", "!cmds", false},      {"!pr", "!pr *", false},
      {"!pr ", "!pr *", true},         {"!pr lounge", "!pr *", true},
      {"!prmsg hi", "!pr *", false},   {"!prmsg hi", "!prmsg *", true},
      {"!handle ", "!handle?", true},  {"!handlex", "!handle?", true},
      {"!handle", "!handle?", false},  {"!handle xy", "!handle?", false},
      {"!handle ", "!handle *", true}, {"", "*", true},
      {"", "?", false},                {"abc", "a*c", true},
      {"abcbc", "a*bc", true},         {"abd", "a*c", false},
      {"a7", "a#", true},              {"ax", "a#", false},
      {"b", "[abc]", true},            {"d", "[abc]", false},
      {"m", "[a-z]", true},            {"M", "[a-z]", false},
      {"d", "[!abc]", true},           {"a", "[!abc]", false},
      {"[x", "[x", true},              {"é", "?", true},
      {"ж1", "[а-я]#", true},          {"a*b", "a*b", true},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, so one run reports each wrong row; the
  // streamed text and pattern tell which row it was.
  for (const Case& c : cases) {
    EXPECT_EQ(WildcardMatch(c.text, c.pattern), c.matches)
        << '"' << c.text << "\" ~ \"" << c.pattern << '"';
  }
}

TEST(WildcardMatch, LongLinesAgainstManyStarsEndQuickly) {
  // Exponential backtracking would never finish on this.
  const std::string line(64 * 1024, 'a');
  // With no 'b' in the line, a matcher must rule out the star placements before it can say no.
  EXPECT_FALSE(WildcardMatch(line, "*a*a*a*a*a*a*a*a*a*b"));
  EXPECT_TRUE(WildcardMatch(line + "b", "*a*a*a*a*a*a*a*a*a*b"));
}

}  // namespace
}  // namespace vornic
