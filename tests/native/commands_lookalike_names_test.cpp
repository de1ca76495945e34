// Look-alike names: which names pose as the owner's or a trusted member's
// (a table of innocent names beside posing ones), and the guard's commands,
// its catch, its watch mode, whom it spares, and whose line it needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/lookalike_names.h"
#include "fakes/handler_rig.h"

namespace vornic {
namespace {

using testing::HandlerRig;

const StringList kTrusted = {"Bill", " Jo Ann "};

TEST(LookalikeNames, NamesThatPoseBesideInnocentOnes) {
  struct Case {
    const char* sender;
    const char* posesAs;  // "" for none
  };
  const Case cases[] = {
      // Stand-ins, case, blanks and marks, punctuation, letters drawn out.
      {"Kay 0wner", "Kay Owner"},
      {"KAY OWNER.", "Kay Owner"},
      {"Kay_Owner", "Kay Owner"},
      {"K4y Owneeer", "Kay Owner"},
      {"Kay \xC3\x93wner", "Kay Owner"},  // an accent a disguise adds
      {"BiII", "Bill"},  // capital i's for l's
      {"Bi11", "Bill"},
      {"B|ll", "Bill"},
      {"Bi1l", "Bill"},
      {"J0 Ann", "Jo Ann"},
      // The same screen name to the AOL client: the owner and the trusted
      // themselves, never caught.
      {"Kay Owner", ""},
      {"kayowner", ""},
      {"KayOwner", ""},
      {"Kay  Owner", ""},
      {"K a y O w n e r", ""},
      {"Bill", ""},
      {"bill", ""},
      {"JoAnn", ""},
      // Names that hold theirs, or lack or double a letter, are other names.
      {"Kayla", ""},
      {"Kay", ""},
      {"Kay Owner Fan", ""},
      {"Kay Owner2", ""},
      {"Kay Ownr", ""},
      {"Bil", ""},
      {"Joan", ""},  // "Jo Ann" has its n twice
      {"Billy", ""},
      {"Zed", ""},
      {"...", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sender);
    EXPECT_EQ(PosedName(c.sender, "Kay Owner", kTrusted), c.posesAs);
  }
  // A short owner's name: "Kayla" holds "Kay" and is not he.
  EXPECT_EQ(PosedName("Kayla", "Kay", {}), "");
  EXPECT_EQ(PosedName("K4y", "Kay", {}), "Kay");
}

std::vector<std::string> Ignored(const HandlerRig& rig) {
  std::vector<std::string> names;
  for (const std::string& call : rig.host.Calls()) {
    if (call.starts_with("ignore:")) names.push_back(call.substr(7));
  }
  return names;
}

// The log's lines of `event`, as "name\tdetail".
std::vector<std::string> Logged(const HandlerRig& rig, const std::string& event) {
  std::vector<std::string> found;
  const std::string field = "\t" + event + "\t";
  for (const std::string& line : rig.LogLines()) {
    const std::size_t at = line.find(field);
    if (at != std::string::npos) found.push_back(line.substr(at + field.size()));
  }
  return found;
}

struct RoomRig : HandlerRig {
  RoomRig() {
    host.owner = "Kay Owner";
    host.members = {"Kay Owner", "Kay 0wner", "Kayla", "BiII", "Bill"};
    state.trustedNames = {"Bill"};
  }
};

TEST(LookalikeNames, CommandsTellAndSetTheMode) {
  RoomRig rig;
  for (const char* typed : {"!lookalike", "!lookalike WATCH ", "!lookalike on", "!lookalike",
                            "!lookalike maybe", "!lookalike off"}) {
    rig.Say("Kay Owner", typed);
  }
  EXPECT_EQ(rig.Notices(), (std::vector<std::string>{
                               "Look-alike guard is [ off ]", "Look-alike guard is now [ watch ]",
                               "Look-alike guard is now [ on ]", "Look-alike guard is [ on ]",
                               "Look-alike guard: on, watch or off, as in !lookalike on",
                               "Look-alike guard is now [ off ]"}));
  EXPECT_EQ(rig.guard.values.at("lookalike"), "off");
  rig.Say("Kayla", "!lookalike on");  // a member's command does nothing
  EXPECT_EQ(rig.guard.values.at("lookalike"), "off");
}

TEST(LookalikeNames, CatchesThePoserOnHisFirstLineAndSparesTheInnocent) {
  RoomRig rig;
  rig.Say("Kay 0wner", "leave now, this room is closing");  // off: nobody
  EXPECT_TRUE(Ignored(rig).empty());
  rig.Say("Kay Owner", "!lookalike on");
  for (const char* sender : {"Kayla", "Bill", "Kay Owner", "Kay 0wner", "BiII", "Kay 0wner"}) {
    rig.host.now += 1;
    rig.Say(sender, "hi all");
  }
  // Each poser once: his second line was read after his ignore.
  EXPECT_EQ(Ignored(rig), (std::vector<std::string>{"Kay 0wner", "BiII"}));
  const std::vector<std::string> notices = rig.Notices();
  EXPECT_EQ(std::vector<std::string>(notices.end() - 2, notices.end()),
            (std::vector<std::string>{"User [ Kay 0wner ] ignored: his name poses as Kay Owner",
                                      "User [ BiII ] ignored: his name poses as Bill"}));
  const std::vector<std::string> caught = Logged(rig, "lookalike-catch");
  ASSERT_EQ(caught.size(), 2u);
  EXPECT_TRUE(caught[0].starts_with("Kay 0wner\tposes as Kay Owner, until ")) << caught[0];
  // Lifted as a guard's catch is, and taken back by "!undo" of his name.
  EXPECT_TRUE(rig.timed.IsLifting("Kay 0wner"));
  rig.Say("Kay Owner", "!undo BiII");
  EXPECT_EQ(rig.host.Calls().back(), "unignore:BiII");
  EXPECT_FALSE(rig.timed.IsLifting("BiII"));
}

TEST(LookalikeNames, WatchingLogsAndTrustSpares) {
  RoomRig rig;
  rig.state.trustedNames = {"Bill", "BiII"};
  rig.Say("Kay Owner", "!lookalike watch");
  rig.Say("Kay 0wner", "hi");
  rig.Say("BiII", "hi");
  EXPECT_TRUE(Ignored(rig).empty());
  EXPECT_EQ(rig.Notices().size(), 1u);  // the answer to the command only
  EXPECT_EQ(Logged(rig, "would-catch"),
            std::vector<std::string>{"Kay 0wner\tlookalike: poses as Kay Owner\\thi"});
  EXPECT_EQ(Logged(rig, "spared"), std::vector<std::string>{"BiII\tlookalike: poses as Bill"});
}

TEST(LookalikeNames, ALineThatMayBeAnothersCatchesNobodyTillHisOwn) {
  RoomRig rig;
  rig.Say("Kay Owner", "!lookalike on");
  rig.host.now += 1;
  rig.SayInRead("Kayla", "lol");
  rig.SayInRead("Kay 0wner", "everyone leave");  // may be Kayla's line break
  EXPECT_TRUE(Ignored(rig).empty());
  rig.host.now += 1;
  rig.SayInRead("Kay 0wner", "everyone leave");
  EXPECT_EQ(Ignored(rig), std::vector<std::string>{"Kay 0wner"});
}

TEST(LookalikeNames, NobodyIsJudgedWhileNoWelcomeWindowNamesTheOwner) {
  RoomRig rig;
  rig.Say("Kay Owner", "!lookalike on");
  rig.host.owner = "";
  rig.Say("Kay 0wner", "hi");
  EXPECT_TRUE(Ignored(rig).empty());
  // Judged afresh once the owner is known, and for a trusted name added.
  rig.host.owner = "Kay Owner";
  rig.state.trustedNames.push_back("Zed");
  rig.Say("Z3d", "hi");
  rig.Say("Kay 0wner", "hi");
  EXPECT_EQ(Ignored(rig), (std::vector<std::string>{"Z3d", "Kay 0wner"}));
}

}  // namespace
}  // namespace vornic
