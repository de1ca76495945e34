#include <gtest/gtest.h>

#include "state/text.h"

namespace vornic {
namespace {

TEST(LowerText, LowersLettersOfTheAnsiCodePages) {
  struct Case {
    const char* text;
    const char* lowered;
  } cases[] = {
      {"!CMDS Hello", "!cmds hello"},
      {"ÀÉÎÕÜÞ × ß", "àéîõüþ × ß"},       // Latin-1, sign and sharp s kept
      {"ŠŒŽŸ", "šœžÿ"},                   // cp1252's extra capitals
      {"ĄĆĘŁŃŚŹŻ ŐŰ ŇŘ", "ąćęłńśźż őű ňř"},  // cp1250
      {"ĞŞİ", "ğşi"},                     // cp1254
      {"ПРИВЕТ ЁЂЏ Ґ", "привет ёђџ ґ"},   // cp1251
      {"ΑΒΓΩ ΆΈΏ Ϊ", "αβγω άέώ ϊ"},       // cp1253
      {"already lower 123", "already lower 123"},
  };
  for (const Case& c : cases) EXPECT_EQ(LowerText(c.text), c.lowered) << c.text;
}

TEST(LowerText, KeepsInvalidBytesAsTheyAre) {
  const std::string junk("A\xFF\xC3" "B\0C", 6);
  EXPECT_EQ(LowerText(junk), std::string("a\xFF\xC3" "b\0c", 6));
}

TEST(ContainsIgnoringCase, FollowsTheRemovalRule) {
  struct Case {
    const char* haystack;
    const char* needle;
    bool contains;
  } cases[] = {
      {"Bobby", "bob", true},  {"bob", "BOBBY", false}, {"Al", "bob", false},
      {"x", "", true},         {"", "", false},         {"", "a", false},
      {"ÉCOLE", "éc", true},   {"Жора", "ЖО", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ContainsIgnoringCase(c.haystack, c.needle), c.contains)
        << c.haystack << " / " << c.needle;
  }
}

TEST(TextFromCharacter, CutsByCharactersNotBytes) {
  EXPECT_EQ(TextFromCharacter("!px bob", 5), "bob");
  EXPECT_EQ(TextFromCharacter("!px ", 5), "");
  EXPECT_EQ(TextFromCharacter("!px", 5), "");
  EXPECT_EQ(TextFromCharacter("ééé abc", 3), "é abc");
}

}  // namespace
}  // namespace vornic
