// Word-x inside lines: what an entry finds and what it spares, rule by rule;
// the innocent lines and the disguises side by side; the matcher against
// the plain rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "commands/common_words.h"
#include "commands/word_matcher.h"
#include "fakes/plain_word_rules.h"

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
      {"several words, one of them broken", {"go away"}, "go a.way", {"go away"}},
      {"a word broken in two", {"shit"}, "sh.it", {"shit"}},
      {"a chain of marks is a name, no broken word", {"shit"}, "www.sh.it.com", {}},
      // A star at an end.
      {"runs on after", {"spam*"}, "spammer spams", {"spam*"}},
      {"runs on after, or not", {"spam*"}, "no spam", {"spam*"}},
      {"runs on before", {"*bot"}, "a robot", {"*bot"}},
      {"runs on before, or not", {"*bot"}, "bot", {"*bot"}},
      {"runs on both ways", {"*spam*"}, "antispammer", {"*spam*"}},
      {"a star inside is a character", {"f*ck"}, "f*ck off", {"f*ck"}},
      {"a star inside is no wildcard", {"f*ck"}, "fuck off", {}},
      {"nor a break", {"f*ck"}, "f ck off", {}},
      {"the last word of several runs on", {"go away*"}, "go awaying", {"go away*"}},
      // Disguises.
      {"an accent", {"jerk"}, "jérk", {"jerk"}},
      {"an accent in the entry", {"café"}, "CAFE", {"café"}},
      {"a digit for a letter", {"jerk"}, "j3rk", {"jerk"}},
      {"1 for i", {"kill"}, "k1ll", {"kill"}},
      {"1 for l", {"kill"}, "ki11", {"kill"}},
      {"| for l", {"kill"}, "ki||", {"kill"}},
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
      {"a letter drawn out", {"jerk"}, "jeeerk", {"jerk"}},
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
      {"an entry with a word longer than any line's", {"go " + std::string(70, 'x') + " away"},
       "go away", {}},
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

// Each reading that once caught an innocent member, or let a disguise
// through, with the innocent line beside a line the entry must catch.
struct PairCase {
  const char* rule;
  StringList entries;
  const char* innocent;  // found by none
  const char* caught;    // found by every entry
  StringList allowed = {};
};

TEST(WordMatcher, SparesTheInnocentLineBesideTheDisguise) {
  const PairCase cases[] = {
      // An entry's symbols are its letters, never dropped.
      {"$ in an entry is s", {"a$$"}, "I have a dog", "what an a$$"},
      {"$ in an entry, plain in the line", {"a$$"}, "a is a letter", "you ass"},
      {"$ at the start", {"$hit"}, "hit me up", "oh shit"},
      {"$ inside", {"a$$hole"}, "a hole in my sock", "you a$$hole"},
      {"stars inside", {"a**hole"}, "a hole in my sock", "you a**hole"},
      // One letter and stars is a censored word, not every word of that letter.
      {"f***", {"f***"}, "thanks for coming", "f*** you"},
      {"a**", {"a**"}, "are you ok", "what an a**"},
      {"more stars", {"f**"}, "fine for me", "f**** off"},
      // A doubled letter is no single one; a drawn-out one is either.
      {"good is not god", {"god"}, "good morning everyone", "oh my g0d"},
      {"a drawn-out common word is that word", {"god"}, "gooood morning", "oh my g o d"},
      {"a double is no single", {"jerk"}, "jjerk", "jjjerk"},
      {"a drawn-out double", {"noob"}, "nob", "nooob"},
      // Letters of their own are never folded; the marks a disguise adds are.
      {"ñ is not n", {"ano"}, "Feliz año nuevo", "ánó"},
      {"ü is not u", {"schwul"}, "heute ist es schwül", "SCHWÛL"},
      {"ı is not i", {"sik"}, "çok sık", "sìk"},
      // A number is a number where no letter stands beside its digits.
      {"455 is no ass", {"ass"}, "we won 455 to 3", "4ss"},
      {"717 is no tit", {"tit"}, "call 717 7171", "t1t"},
      {"digits split apart", {"ass"}, "4 5 5", "a 5 5"},
      {"an entry of digits", {"911"}, "call 9111", "call 911"},
      {"100 is not 1000", {"100"}, "1000 of them", "100 of them"},
      // An allowed word spares a word, not an entry of several words.
      {"allowed in an entry of several", {"kill yourself"}, "kill time", "go kill yourself",
       {"kill"}},
      // Invisible characters: nothing inside a word, a blank between words.
      {"a soft hyphen", {"twat"}, "tw at home", "tw\xC2\xAD" "at"},
      {"a zero-width space", {"jerk"}, "jerky", "je\xE2\x80\x8Brk"},
      {"a zero-width joiner", {"jerk"}, "jerky", "j\xE2\x80\x8D" "erk"},
      {"no-break spaces", {"jerk"}, "jerky\xC2\xA0snacks", "j\xC2\xA0" "e\xC2\xA0r\xC2\xA0k"},
      // A word broken by one mark.
      {"a dot", {"shit"}, "push it", "sh.it"},
      {"a dash", {"moron"}, "more on that", "mor-on"},
      {"after one letter", {"bitch"}, "my back has an itch", "b.itch"},
      {"another dot", {"twat"}, "two at once", "tw.at"},
      {"an apostrophe is no break", {"hell"}, "he'll be here", "h.e.l.l"},
      {"slashes between letters", {"jerk"}, "j/k", "j/e/r/k"},
      {"tildes", {"jerk"}, "~jerky~", "j~e~r~k"},
      {"apostrophes", {"jerk"}, "j'adore", "j'e'r'k"},
      {"two blanks", {"jerk"}, "j  erk", "j  e  r  k"},
      {"after a one-letter word", {"jerk"}, "you are a jerky", "you are a j e r k"},
      // Words run together.
      {"said twice", {"jerk"}, "jerkins", "jerkjerk"},
      {"a common word before", {"jerk"}, "jerkins", "youjerk"},
      {"a common word after", {"jerk"}, "jerkins", "jerkface"},
      {"two letters after are too few", {"jerk"}, "jerkon", "jerkoff"},
      {"a listed word after", {"jerk", "spam"}, "jerkspa", "jerkspam"},
      {"a common word is no two", {"ass"}, "amass the class", "asshat"},
      {"nor one of another language", {"ass"}, "assez", "youass"},
      {"a word that only holds it", {"cum"}, "cumin and cucumber", "cumshot"},
      {"a disguise run together", {"jerk"}, "jerkins", "youj3rk"},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.rule);
    const WordMatcher matcher(c.entries, c.allowed);
    EXPECT_EQ(Found(matcher, c.entries, c.innocent), StringList{}) << c.innocent;
    EXPECT_EQ(Found(matcher, c.entries, c.caught), c.entries) << c.caught;
  }
}

TEST(WordMatcher, SaysHowALineReads) {
  const WordMatcher matcher({"jerk"}, {});
  EXPECT_EQ(matcher.Readings("You j-3-r-k"), (std::vector<std::u32string>{U"you j3rk", U"you jerk"}));
  // A "!" that ends a word is an exclamation, not an i.
  EXPECT_EQ(matcher.Readings("j-3-r-k!"), (std::vector<std::u32string>{U"j3rk", U"jerk"}));
  EXPECT_EQ(matcher.Readings("sh!t!!"), (std::vector<std::u32string>{U"sh t", U"shit"}));
  EXPECT_EQ(matcher.Readings("plain words"), (std::vector<std::u32string>{U"plain words"}));
  // A word broken in two is shown joined; a number stays a number.
  EXPECT_EQ(matcher.Readings("sh.it happens"), (std::vector<std::u32string>{U"sh it happens", U"shit happens"}));
  EXPECT_EQ(matcher.Readings("call 555 b4"), (std::vector<std::u32string>{U"call 555 b4", U"call 555 ba"}));
  EXPECT_EQ(matcher.Readings("gooood"), (std::vector<std::u32string>{U"good"}));
}

TEST(WordMatcher, SurvivesOddText) {
  const StringList entries = {"jerk", "*x*", "go away*", "f***", "1|1"};
  const WordMatcher matcher(entries, {"x*"});
  for (const std::string& line :
       {std::string(), std::string(10000, '1'), std::string("\xff\xfe\x80"), std::string(3000, 'a') + " jerk",
        std::string("1 1 1 1 1 1 1 1"), std::string("\t\r\n\0jerk", 8), std::string(500, '!'),
        std::string(500, '*'), std::string("\xC2\xAD\xC2\xAD\xC2\xAD"), std::string(64, 'j') + "erk"}) {
    matcher.Find(line);
    matcher.Readings(line);
  }
  EXPECT_EQ(Found(matcher, entries, std::string(3000, 'a') + " jerk"), StringList{"jerk"});
}

// The matcher finds exactly what the plain rules find, on lines made of the
// characters the rules treat apart, against entries of every shape.
TEST(WordMatcher, AgreesWithThePlainRules) {
  const StringList entries = {"jerk", "ass", "a$$hole", "go away", "spam*", "*bot", "*ek*", "f***",
                              "f*ck", "k1ll", "911", "the jerk", "a* jerk", "god", "noob"};
  const StringList allowed = {"assist*", "kill", "gooo"};
  const plain::Rules rules(entries, allowed);
  const WordMatcher matcher(entries, allowed);
  auto agree = [&](const std::string& line) {
    const std::vector<std::size_t> found = matcher.Find(line);
    EXPECT_EQ(std::set<std::size_t>(found.begin(), found.end()), rules.Find(line)) << "[" << line << "]";
  };
  for (const char* line : {"you jerk", "j e r k", "youjerk", "jerkface", "a j e r k", "sh.it", "a$$hole",
                           "go a.way", "the the jerk", "aaa jerk", "gooood", "g00d", "455", "4ss",
                           "f*** you", "f*ck", "k1ll", "ki||", "call 911", "robot", "spammer"}) {
    agree(line);
  }
  // Lines of pieces that the rules read apart, drawn at random (the same
  // every run).
  const std::vector<std::string> pieces = {"j", "e", "r", "k", "a", "s", "1", "|", "!", "$", "@", "3", "0",
                                           "*", ".", "-", " ", "  ", "'", "/", "o", "d", "g", "you",
                                           "face", "\xC2\xAD", "\xC2\xA0", "\xC3\xB1", "\xC3\xA9", "9",
                                           "the", "bot", "spam", "go", "away", "n", "b", "l", "i"};
  std::uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1103515245 + 12345;
    return (seed >> 16) & 0x7FFF;
  };
  for (int n = 0; n < 3000; ++n) {
    std::string line;
    const int length = 1 + static_cast<int>(next() % 12);
    for (int k = 0; k < length; ++k) line += pieces[next() % pieces.size()];
    agree(line);
  }
}

TEST(WordMatcher, NamesTheCommonWordsAnEntryCatches) {
  auto caught = [](const std::string& entry, const StringList& allowed = {}) {
    return WordMatcher({entry}, allowed).CommonWordsCaught(3);
  };
  using Words = std::vector<std::string_view>;
  EXPECT_EQ(caught("a*"), (Words{"and", "as", "at"}));
  EXPECT_EQ(caught("*a*"), (Words{"and", "that", "have"}));
  EXPECT_EQ(caught("ass*"), (Words{"assume", "assassin", "assassinate"}));
  EXPECT_EQ(caught("ass*", {"assassin*"}), (Words{"assume", "assist", "assistant"}));
  // Its own word only, or none: no warning.
  EXPECT_EQ(caught("kill"), Words{});
  EXPECT_EQ(caught("jerk"), Words{});
  EXPECT_EQ(caught("f***"), Words{});
  EXPECT_EQ(caught("go away"), Words{});
  // A plain word in its disguises: the common words that read as it.
  EXPECT_EQ(caught("y0u"), Words{});
}

TEST(WordMatcher, TheCommonWordsShipInsideTheProgram) {
  const std::vector<std::string_view>& words = CommonWords();
  EXPECT_GE(words.size(), 3000u);
  EXPECT_EQ(words.front(), "the");
  for (const std::string_view word : words) {
    EXPECT_FALSE(word.empty());
    EXPECT_NE(word.front(), '#');
    EXPECT_EQ(word.find_first_of(" \t\r"), std::string_view::npos) << word;
  }
  // Each language chat rooms use most has its own.
  for (const std::string_view word : {"hello", "gracias", "obrigado", "bonjour", "danke", "grazie", "año"}) {
    EXPECT_NE(std::find(words.begin(), words.end(), word), words.end()) << word;
  }
}

}  // namespace
}  // namespace vornic
