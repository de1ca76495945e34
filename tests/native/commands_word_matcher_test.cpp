// Word-x inside lines: what an entry finds and what it spares, rule by rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/word_matcher.h"

namespace vornic {
namespace {

struct FindCase {
  const char* rule;
  StringList entries;
  const char* line;
  StringList found;  // the entries found, in the list's order
  StringList allowed = {};
};

std::vector<std::string> Found(const WordMatcher& matcher, const StringList& entries,
                               const std::string& line) {
  std::vector<std::string> found;
  for (const std::size_t entry : matcher.Find(line)) found.push_back(entries[entry]);
  return found;
}

TEST(WordMatcher, FindsEntriesAsTheRulesSay) {
  const FindCase cases[] = {
      // Whole words, any case.
      {"a whole word", {"jerk"}, "you jerk!", {"jerk"}},
      {"in brackets, in capitals", {"jerk"}, "(JERK)", {"jerk"}},
      {"before an apostrophe", {"jerk"}, "that jerk's car", {"jerk"}},
      {"the line itself", {"jerk"}, "jerk", {"jerk"}},
      {"not inside a longer word", {"jerk"}, "jerky jerkins", {}},
      {"not a word's start", {"ass"}, "class", {}},
      {"not a word's head", {"hell"}, "hello", {}},
      {"several words, any marks between", {"go away"}, "GO-AWAY now", {"go away"}},
      {"several words, blanks and a comma", {"go away"}, "go,  away", {"go away"}},
      {"several words in another order", {"go away"}, "away go", {}},
      {"several words split by another", {"go away"}, "go far away", {}},
      // A star at an end.
      {"runs on after", {"spam*"}, "spammer spams", {"spam*"}},
      {"runs on after, or not", {"spam*"}, "no spam", {"spam*"}},
      {"runs on before", {"*bot"}, "a robot", {"*bot"}},
      {"runs on before, or not", {"*bot"}, "bot", {"*bot"}},
      {"runs on both ways", {"*spam*"}, "antispammer", {"*spam*"}},
      {"a star inside is a plain character", {"f*ck"}, "f*ck off", {"f*ck"}},
      {"a star inside is no wildcard", {"f*ck"}, "fuck off", {}},
      {"the last word of several runs on", {"go away*"}, "go awaying", {"go away*"}},
      // Disguises.
      {"an accent", {"jerk"}, "jérk", {"jerk"}},
      {"an accent in the entry", {"café"}, "CAFE", {"café"}},
      {"a digit for a letter", {"jerk"}, "j3rk", {"jerk"}},
      {"1 for i", {"kill"}, "k1ll", {"kill"}},
      {"1 for l", {"kill"}, "ki11", {"kill"}},
      {"symbols for letters", {"spam"}, "$p@m", {"spam"}},
      {"found as written when the stand-ins spoil it", {"jerk"}, "jerk!!!", {"jerk"}},
      {"| and ! for l and i", {"lie"}, "|!e", {"lie"}},
      {"a last ! is an exclamation", {"jerk"}, "you j-3-r-k!", {"jerk"}},
      {"a last ! is no i", {"hi"}, "h!", {}},
      {"split by blanks", {"jerk"}, "j e r k", {"jerk"}},
      {"split by dots", {"jerk"}, "j.e.r.k", {"jerk"}},
      {"split by dashes, with a stand-in", {"jerk"}, "j-3-r-k", {"jerk"}},
      {"split by underscores and stars", {"jerk"}, "j_e*r*k", {"jerk"}},
      {"only runs of single characters join", {"sex"}, "the cars exploded", {}},
      {"two marks apart is no split", {"jerk"}, "j  e  r  k", {}},
      {"a letter repeated", {"jerk"}, "jeeerk", {"jerk"}},
      {"the first letter repeated", {"jerk"}, "jjerk", {"jerk"}},
      {"never fewer than the entry's", {"noob"}, "nob", {}},
      {"more than the entry's", {"noob"}, "nooooob", {"noob"}},
      {"ass never finds as", {"ass"}, "as", {}},
      // Allowed words.
      {"an allowed word is spared", {"ass*"}, "can you assist", {}, {"assist*"}},
      {"another word is still found", {"ass*"}, "asshat", {"ass*"}, {"assist*"}},
      {"allowed in every disguise", {"ass*"}, "a$$ist", {}, {"assist*"}},
      // Entries that find nothing.
      {"a blank entry", {"", "  "}, "anything at all", {}},
      {"an entry of stars", {"*", "**"}, "anything at all", {}},
      // Each entry once, in the list's order.
      {"each once", {"spam", "jerk"}, "jerk spam jerk spam", {"spam", "jerk"}},
      {"two entries, one word", {"jerk", "jer*"}, "jerk", {"jerk", "jer*"}},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.rule);
    const WordMatcher matcher(c.entries, c.allowed);
    EXPECT_EQ(Found(matcher, c.entries, c.line), c.found) << c.line;
  }
}

TEST(WordMatcher, SaysHowALineReads) {
  const WordMatcher matcher({"jerk"}, {});
  EXPECT_EQ(matcher.Readings("You j-3-r-k"), (std::vector<std::u32string>{U"you j3rk", U"you jerk"}));
  // A "!" that ends a word is an exclamation, not an i.
  EXPECT_EQ(matcher.Readings("j-3-r-k!"), (std::vector<std::u32string>{U"j3rk", U"jerk"}));
  EXPECT_EQ(matcher.Readings("sh!t!!"), (std::vector<std::u32string>{U"sh t", U"shit"}));
  EXPECT_EQ(matcher.Readings("plain words"), (std::vector<std::u32string>{U"plain words"}));
}

TEST(WordMatcher, SurvivesOddText) {
  const StringList entries = {"jerk", "*x*", "go away*"};
  const WordMatcher matcher(entries, {"x*"});
  for (const std::string& line : {std::string(), std::string(10000, '1'), std::string("\xff\xfe\x80"),
                                 std::string(3000, 'a') + " jerk", std::string("1 1 1 1 1 1 1 1"),
                                 std::string("\t\r\n\0jerk", 8)}) {
    matcher.Find(line);
  }
  EXPECT_EQ(Found(matcher, entries, std::string(3000, 'a') + " jerk"), StringList{"jerk"});
}

}  // namespace
}  // namespace vornic
