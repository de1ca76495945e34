// Permi-x entries that are patterns: what each kind fits (tables of
// innocent names beside caught ones), the catch and "!px" of a pattern in
// the room, the warnings for broad patterns and the try of a name. The
// exact entries keep their rule: the handler's own tables hold it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/name_patterns.h"
#include "commands/replies.h"
#include "fakes/handler_rig.h"

namespace vornic {
namespace {

using testing::HandlerRig;

TEST(NamePatterns, WhatEachKindFits) {
  struct Case {
    const char* entry;
    std::vector<const char*> fits, innocent;
  };
  const Case cases[] = {
      {"Troll*", {"Troll2", "TrollKing", "troll king", "Troll", "TROLL 99"},
       {"Trol", "MyTroll", "Tr0ll2", "Stroll"}},
      {"*Troll*", {"MyTroll", "Troll", "a troll b"}, {"Tr0ll", "Toll"}},
      {"Troll?", {"Troll2", "TrollX"}, {"Troll", "Troll22"}},
      {"~Troll",
       {"Tr0ll", "TROLL", "T r o l l", "Tro11", "TroII", "Trrroll", "Tr\xC3\xB3ll"},
       {"Troll2", "Trol", "Trolls", "Stroll", "Tro l"}},
      {"~Troll*", {"Tr0ll King", "TROLL_2", "Troooll", "troll"}, {"MyTroll", "Trol"}},
      {"~Tro*", {"Troo", "Tr00per", "TRO"}, {"Tr"}},
      // Wildcards alone would fit every member: they fit nobody.
      {"*", {}, {"Anyone", "Troll"}},
      {"~*", {}, {"Anyone"}},
      {"??", {}, {"Al"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    ASSERT_TRUE(IsNamePattern(c.entry));
    const NamePattern pattern(c.entry);
    for (const char* name : c.fits) EXPECT_TRUE(pattern.Fits(name)) << name;
    for (const char* name : c.innocent) EXPECT_FALSE(pattern.Fits(name)) << name;
  }
  for (const char* exact : {"Bob", "Kay Owner", "Bob~", "[x]", "#1"}) {
    EXPECT_FALSE(IsNamePattern(exact)) << exact;
  }
}

TEST(NamePatterns, BroadPatternsAreWarnedOf) {
  const StringList trusted = {"Jo Ann", "Kim"};
  struct Case {
    const char* entry;
    const char* warning;  // "" for none
  };
  const Case cases[] = {
      {"Troll*", ""},
      {"~Troll", ""},
      {"Bob", ""},  // an exact entry names one member, common or not
      {"*a*",
       "Pattern [ *a* ] would catch common names such as [ angel ], [ baby ], [ babe ]; it "
       "fits the owner [ Kay Owner ], trusted [ Jo Ann ]: they are spared"},
      {"K*",
       "Pattern [ K* ] would catch common names such as [ kitty ], [ kitten ], [ kiss ]; it "
       "fits the owner [ Kay Owner ], trusted [ Kim ]: they are spared"},
      {"~K4y*", "Pattern [ ~K4y* ] would catch common names such as [ kay ]; it fits the "
                "owner [ Kay Owner ]: they are spared"},
      {"Ki?", "Pattern [ Ki? ] would catch common names such as [ kid ], [ kim ]; it fits "
              "trusted [ Kim ]: they are spared"},
      {"Jo A*", "Pattern [ Jo A* ] fits trusted [ Jo Ann ]: they are spared"},
      {"~b4by", "Pattern [ ~b4by ] would catch common names such as [ baby ]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const auto warning = BroadPatternWarning(c.entry, "Kay Owner", trusted);
    EXPECT_EQ(warning.value_or(""), c.warning);
  }
  // The owner unknown: only what is known is named.
  EXPECT_EQ(BroadPatternWarning("Jo A*", "", {}).value_or(""), "");
}

TEST(NamePatterns, TheTryOfANameNamesTheEntriesThatCatchIt) {
  const StringList entries = {"Bobby", "~Troll", "Troll*", "tr0ll"};
  EXPECT_EQ(DescribeNameTry(entries, "Tr0ll"), "as a name: caught by permi-x ( ~Troll )");
  EXPECT_EQ(DescribeNameTry(entries, "Troll"),
            "as a name: caught by permi-x ( ~Troll ), ( Troll* )");
  EXPECT_EQ(DescribeNameTry(entries, "tr0ll"),
            "as a name: caught by permi-x ( ~Troll ), ( tr0ll )");
  EXPECT_EQ(DescribeNameTry(entries, "bobby"), "as a name: no permi-x entry catches it");
}

bool IsPermiReply(const std::string& notice, const std::string& name) {
  const std::string start = "User [ " + name;
  if (!notice.starts_with(start)) return false;
  const std::string tail = notice.substr(start.size());
  return std::find(PermiCatchReplies.begin(), PermiCatchReplies.end(), tail) !=
         PermiCatchReplies.end();
}

std::vector<std::string> Ignored(const HandlerRig& rig) {
  std::vector<std::string> names;
  for (const std::string& call : rig.host.Calls()) {
    if (call.starts_with("ignore:")) names.push_back(call.substr(7));
  }
  return names;
}

struct RoomRig : HandlerRig {
  RoomRig() {
    host.owner = "Kay Owner";
    host.members = {"Kay Owner", "Troll2", "Al", "TrollKing", "Trol", "TrollFan", "Tr0ll"};
    state.trustedNames = {"TrollFan"};
  }
};

TEST(NamePatterns, APatternEntryCatchesReturningMembersAndSparesTheRest) {
  RoomRig rig;
  // Exact entries among them keep their rule: "bobby" never catches Bobby.
  rig.state.permiList = {"Al", "Troll*", "bobby", "~Troll"};
  for (const char* sender : {"Trol", "Troll2", "Kay Owner", "TrollFan", "Bobby", "Tr0ll", "Al"}) {
    rig.host.now += 1;
    rig.Say(sender, "hi");
  }
  EXPECT_EQ(Ignored(rig), (std::vector<std::string>{"Troll2", "Tr0ll", "Al"}));
  const std::vector<std::string> notices = rig.Notices();
  ASSERT_EQ(notices.size(), 3u);
  EXPECT_TRUE(IsPermiReply(notices[0], "Troll2")) << notices[0];
  EXPECT_TRUE(IsPermiReply(notices[1], "Tr0ll")) << notices[1];
  // The log names the entry that caught him; a trusted member is spared.
  bool loggedEntry = false, spared = false;
  for (const std::string& line : rig.LogLines()) {
    loggedEntry = loggedEntry || line.ends_with("\tpermi-catch\tTr0ll\t~Troll");
    spared = spared || line.ends_with("\tspared\tTrollFan\tpermi-x: Troll*");
  }
  EXPECT_TRUE(loggedEntry);
  EXPECT_TRUE(spared);
}

TEST(NamePatterns, PxOfAPatternListsItAsTypedAndIgnoresTheMembersItFitsOnce) {
  RoomRig rig;
  rig.Say("Kay Owner", "!px Troll*");
  EXPECT_EQ(rig.state.permiList, StringList{"Troll*"});
  EXPECT_EQ(rig.settings.values.at("permi"), "1");
  // One read of the room list; each member it fits once, by his own entry.
  EXPECT_EQ(rig.host.Calls(),
            (std::vector<std::string>{"members", "ignore:Troll2", "ignore:TrollKing"}));
  const std::vector<std::string> notices = rig.Notices();
  ASSERT_EQ(notices.size(), 4u);
  EXPECT_EQ(notices[0], "User [ Troll* ] added to permi-x");
  EXPECT_EQ(notices[1], "Pattern [ Troll* ] fits trusted [ TrollFan ]: they are spared");
  EXPECT_TRUE(IsPermiReply(notices[2], "Troll2")) << notices[2];
  EXPECT_TRUE(IsPermiReply(notices[3], "TrollKing")) << notices[3];
  // A member who comes back under another name of the pattern is caught at
  // his first line: the list's change was read.
  rig.host.members.push_back("TrollQueen");
  rig.host.now += 1;
  rig.Say("TrollQueen", "back again");
  EXPECT_EQ(Ignored(rig).back(), "TrollQueen");
  // The owner's "!undo" takes back his own last change, "!px": both its
  // ignores and the entry; the catch since is not his and stays.
  rig.Say("Kay Owner", "!undo");
  EXPECT_TRUE(rig.state.permiList.empty());
  std::vector<std::string> unignored;
  for (const std::string& call : rig.host.Calls()) {
    if (call.starts_with("unignore:")) unignored.push_back(call.substr(9));
  }
  std::sort(unignored.begin(), unignored.end());
  EXPECT_EQ(unignored, (std::vector<std::string>{"Troll2", "TrollKing"}));
}

TEST(NamePatterns, PxOfABroadPatternWarnsAndListsItAllTheSame) {
  RoomRig rig;
  rig.host.members = {"Kay Owner"};
  rig.Say("Kay Owner", "!pxfor 1d K*");
  EXPECT_EQ(rig.Notices(),
            (std::vector<std::string>{
                "User [ K* ] added to permi-x for [ 1d ]",
                "Pattern [ K* ] would catch common names such as [ kitty ], [ kitten ], [ kiss ]; "
                "it fits the owner [ Kay Owner ]: they are spared"}));
  EXPECT_EQ(rig.state.permiList, StringList{"K*"});
  // The owner is never caught by it, nor ignored by the walk.
  rig.Say("Kay Owner", "hello");
  EXPECT_EQ(Ignored(rig), std::vector<std::string>{});
  // An exact entry is never warned of, and "!px" of it takes the first
  // member whose name holds it, as before.
  RoomRig exact;
  exact.Say("Kay Owner", "!px troll");
  EXPECT_EQ(exact.Notices(), std::vector<std::string>{"User [ Troll2 ] added to permi-x"});
  EXPECT_EQ(exact.state.permiList, StringList{"Troll2"});
}

}  // namespace
}  // namespace vornic
