// The mention guard: which words of a line name members seen in the room,
// as the client compares names; and the guard in the room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/mention_guard.h"
#include "fakes/handler_rig.h"
#include "state/text.h"

namespace vornic {
namespace {

using testing::HandlerRig;

std::u32string Lowered(const std::string& line) {
  std::u32string points = DecodeUtf8(line);
  for (char32_t& c : points) c = LowerCodePoint(c);
  return points;
}

TEST(MentionGuard, NamesAreReadAsTheClientComparesThem) {
  RoomNames room;
  for (const char* name : {"Kay Owner", "Bob", "Al Bee", "Cyd", "Di2", "Speaker"}) {
    room.Saw(name, 0);
  }
  const struct {
    const char* line;
    std::size_t named;
  } cases[] = {
      {"hello everyone", 0},
      {"hi kayowner and KAY OWNER", 1},       // one member, however written
      {"bobby and cydney are here", 0},       // a name inside a word is none
      {"@bob, @albee: di2!", 3},
      {"al bee and bob", 2},
      {"speaker talks to bob", 1},            // the speaker himself is not counted
      {"kay owner bob al bee cyd di2", 5},
      {"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(room.Named(Lowered(c.line), "Speaker"), c.named);
  }
}

TEST(MentionGuard, CatchesALineNamingManyMembersOfTheRoom) {
  HandlerRig rig;
  rig.host.members = {"Owner", "Raider", "Amy", "Bea", "Cal", "Dee", "Eve", "Fay"};
  rig.Say("Owner", "!mentions");
  rig.Say("Owner", "!mentions on");
  for (const char* name : {"Amy", "Bea", "Cal", "Dee", "Eve"}) rig.Say(name, "hi all");
  // Four members named, and a fifth name Vornic never saw speak.
  rig.Say("Raider", "amy bea cal dee fay");
  rig.Say("Amy", "thanks bea cal dee eve, see you");  // four others: a calm line
  rig.Say("Owner", "!mentions 6");
  rig.Say("Raider", "amy bea cal dee eve");
  rig.Say("Owner", "!mentions 5 30");
  rig.Say("Raider", "AMY BEA CAL DEE EVE come to my room");
  EXPECT_EQ(rig.Ignored(), std::vector<std::string>{"Raider"});
  const std::vector<std::string> expected = {
      "Mention guard is [ off ]",
      "Mention guard is now [ on ]: [ 5 ] members named in a line, ignored for [ 10 ] min",
      "Mention guard set to [ 6 ] members named in a line, ignored for [ 10 ] min",
      "Mention guard set to [ 5 ] members named in a line, ignored for [ 30 ] min",
      "User [ Raider ] ignored for naming many members ( 5 members named )",
  };
  EXPECT_EQ(rig.Notices(), expected);
  EXPECT_EQ(rig.guard.Read("mentions"), "on");
  EXPECT_EQ(rig.guard.Read("mentionNames"), "5");
  EXPECT_EQ(rig.guard.Read("mentionMinutes"), "30");
}

TEST(MentionGuard, SparesTheOwnerAndTheTrustedAndWatches) {
  HandlerRig rig;
  rig.host.members = {"Owner", "Host", "Amy", "Bea", "Cal", "Dee", "Eve"};
  for (const char* name : {"Amy", "Bea", "Cal", "Dee", "Eve"}) rig.Say(name, "hi all");
  rig.Say("Owner", "!mentions on");
  rig.Say("Owner", "welcome amy bea cal dee eve");
  rig.Say("Owner", "!trust Host");
  rig.Say("Host", "welcome amy bea cal dee eve");
  rig.Say("Owner", "!mentions watch");
  rig.Say("Amy", "hi bea cal dee eve owner");
  EXPECT_TRUE(rig.Ignored().empty());
  const std::vector<std::string> log = rig.LogLines();
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "2024-05-01 20:15:07\tLobby\tspared\tHost\tmentions: 5 members named"),
            log.end());
  EXPECT_EQ(log.back(),
            "2024-05-01 20:15:07\tLobby\twould-catch\tAmy\tmentions: 5 members "
            "named\\thi bea cal dee eve owner");
}

// A member's text can show lines under names of its own making: such a
// name was never seen speaking, so everyday words never become members.
TEST(MentionGuard, NamesShownInAnotherMembersTextAreNotLearned) {
  HandlerRig rig;
  rig.host.members = {"Owner", "Eve", "Amy"};
  rig.Say("Owner", "!mentions on");
  rig.host.now += 1;
  rig.SayInRead("Eve", "x");
  for (const char* made : {"you", "and", "the", "are", "all"}) rig.SayInRead(made, "hi");
  rig.host.now += 1;
  rig.Say("Amy", "you and the rest are all welcome");
  EXPECT_TRUE(rig.Ignored().empty());
}

}  // namespace
}  // namespace vornic
