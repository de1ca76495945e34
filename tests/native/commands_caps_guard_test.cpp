// The capitals guard: calm lines beside shouted ones, counted in letters of
// any script, with one all-capitals word spared; and the guard in the room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/caps_guard.h"
#include "fakes/handler_rig.h"
#include "state/text.h"

namespace vornic {
namespace {

using testing::HandlerRig;

bool ShoutsByDefault(const std::string& line) {
  const std::u32string said = DecodeUtf8(line);
  std::u32string lowered = said;
  for (char32_t& c : lowered) c = LowerCodePoint(c);
  return Shouts(CountCapitals(said, lowered), CapsSettings{});
}

TEST(CapsGuard, ShoutedLinesBesideCalmOnes) {
  const struct {
    const char* line;
    bool shouts;
  } cases[] = {
      {"I love the USA LOL", false},
      {"LOL that was funny", false},
      {"USA USA USA", false},          // nine letters: too short to judge
      {"hey KAYOWNERFRIEND hi", false},  // the one word of capitals is a name
      {"OK", false},
      {"1234567890 !!!!!!!!!!", false},  // no letters at all
      {"WHERE IS EVERYBODY", true},
      {"STOP TALKING NOW", true},
      {"OMG LOL WTF BBQ", true},         // one word spared, not four
      {"AAAAAAAAAAAAAAAAAAAAAAAAA", true},  // one word, but beyond a name's length
      {"Hello Everybody Come In", false},
      {"HELLO everybody come in", false},
      // The longest word of capitals is spared; seven of the ten letters
      // counted are capitals: 70% is caught, 60% is not.
      {"ABCDEFGH ABCDEFG hij", true},
      {"ABCDEFGH ABCDEF ghij", false},
      // Letters, not bytes: each Cyrillic or Greek letter is two bytes.
      {"\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2 \xD0\x92\xD0\xA1\xD0\x95\xD0\x9C "
       "\xD0\x94\xD0\xA0\xD0\xA3\xD0\x97\xD0\xAC\xD0\xAF",
       true},  // "ПРИВЕТ ВСЕМ ДРУЗЬЯ"
      {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD0\xB2\xD1\x81\xD0\xB5\xD0\xBC",
       false},  // "Привет всем"
      {"\xCE\x93\xCE\x95\xCE\x99\xCE\x91 \xCE\xA3\xCE\x91\xCE\xA3 \xCE\xA6\xCE\x99\xCE\x9B\xCE\x9F"
       "\xCE\x99",
       true},  // "ΓΕΙΑ ΣΑΣ ΦΙΛΟΙ"
      // Caseless letters count as letters, never as capitals.
      {"\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xBD\xA0\xE5\xA5\xBD OK", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ShoutsByDefault(c.line), c.shouts);
  }
}

TEST(CapsGuard, CountsLettersOfAnyScriptNotBytes) {
  // "ПРИВЕТ": six letters, twelve bytes.
  const std::u32string said = DecodeUtf8("\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2 ok");
  std::u32string lowered = said;
  for (char32_t& c : lowered) c = LowerCodePoint(c);
  const CapitalsCount count = CountCapitals(said, lowered);
  EXPECT_EQ(count.letters, 8);
  EXPECT_EQ(count.counted, 2);  // the word of capitals spared
  EXPECT_EQ(count.capitals, 0);
}

TEST(CapsGuard, CatchesShoutingInTheRoomWithItsNumbers) {
  HandlerRig rig;
  rig.host.members = {"Owner", "Bob", "Al", "Cy"};
  rig.Say("Owner", "!caps");
  rig.Say("Owner", "!caps on");
  rig.Say("Al", "I love the USA LOL");
  rig.Say("Owner", "WHY IS NOBODY HERE TONIGHT");  // the owner's own line
  rig.Say("Bob", "WHERE IS EVERYBODY TONIGHT");
  rig.Say("Owner", "!trust Cy");
  rig.Say("Cy", "WHERE IS EVERYBODY TONIGHT");
  rig.Say("Owner", "!caps 90 30");
  rig.Say("Owner", "!caps 40 10");  // below its bounds: nothing changes
  rig.Say("Owner", "!caps 75 12 20");
  EXPECT_EQ(rig.Ignored(), std::vector<std::string>{"Bob"});
  const std::vector<std::string> expected = {
      "Capitals guard is [ off ]",
      "Capitals guard is now [ on ]: [ 70 ]% capitals in [ 10 ] letters or more, ignored for "
      "[ 10 ] min",
      "User [ Bob ] ignored for shouting ( 100% capitals in 23 letters )",
      "User [ Cy ] is trusted: no catch of Vornic's ignores him",
      "Capitals guard set to [ 90 ]% capitals in [ 30 ] letters or more, ignored for [ 10 ] min",
      "Capitals guard: give percent and letters (and minutes), as in !caps 70 10",
      "Capitals guard set to [ 75 ]% capitals in [ 12 ] letters or more, ignored for [ 20 ] min",
  };
  EXPECT_EQ(rig.Notices(), expected);
  EXPECT_EQ(rig.guard.Read("caps"), "on");
  EXPECT_EQ(rig.guard.Read("capsPercent"), "75");
  EXPECT_EQ(rig.guard.Read("capsLetters"), "12");
  EXPECT_EQ(rig.guard.Read("capsMinutes"), "20");
  const std::vector<std::string> log = rig.LogLines();
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "2024-05-01 20:15:07\tLobby\tspared\tCy\tcaps: 100% capitals in 23 letters"),
            log.end());
}

// The room's first look at a line reads its bytes only: a line of letters
// beyond ASCII must still reach the count.
TEST(CapsGuard, CatchesShoutingInAnyScriptInTheRoom) {
  HandlerRig rig;
  rig.host.members = {"Owner", "Ivan", "Olga"};
  rig.Say("Owner", "!caps on");
  rig.Say("Olga", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD0\xB2\xD1\x81\xD0\xB5\xD0\xBC "
                  "\xD0\x94\xD0\xA0\xD0\xA3\xD0\x97\xD0\xAC\xD0\xAF");  // "Привет всем ДРУЗЬЯ"
  rig.Say("Ivan", "\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2 \xD0\x92\xD0\xA1\xD0\x95\xD0\x9C "
                  "\xD0\x94\xD0\xA0\xD0\xA3\xD0\x97\xD0\xAC\xD0\xAF");  // "ПРИВЕТ ВСЕМ ДРУЗЬЯ"
  EXPECT_EQ(rig.Ignored(), std::vector<std::string>{"Ivan"});
  EXPECT_EQ(rig.Notices().back(),
            "User [ Ivan ] ignored for shouting ( 100% capitals in 16 letters )");
}

TEST(CapsGuard, TheSettingsAreReadAtStartAndWatchingCatchesNobody) {
  HandlerRig first;
  first.Say("Owner", "!caps watch");
  first.Say("Owner", "!caps 80 20");
  HandlerRig rig;
  rig.guard = first.guard;
  ChatLineHandler handler{rig.state, rig.settings, rig.lists, rig.host, rig.windows,
                          rig.password, rig.random, rig.log, rig.timed, rig.guard};
  rig.host.members = {"Owner", "Bob"};
  rig.host.typed.push_back({rig.room, "!caps"});
  handler.OnChatLine({.room = rig.room, .sender = "Owner", .text = "!caps", .readAt = 0});
  handler.OnChatLine({.room = rig.room, .sender = "Bob", .text = "WHERE IS EVERYBODY TONIGHT",
                      .readAt = 0});
  EXPECT_TRUE(rig.Ignored().empty());
  EXPECT_EQ(rig.Notices(), std::vector<std::string>{
                               "Capitals guard is [ watch ]: [ 80 ]% capitals in [ 20 ] letters "
                               "or more, ignored for [ 10 ] min"});
  EXPECT_EQ(rig.LogLines().back(),
            "2024-05-01 20:15:07\tLobby\twould-catch\tBob\tcaps: 100% capitals in 23 "
            "letters\\tWHERE IS EVERYBODY TONIGHT");
}

}  // namespace
}  // namespace vornic
