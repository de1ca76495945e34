// A line break in a member's text, over the real follower, handler and host:
// whether the client keeps it inside his line or shows it as a line end,
// it never runs the owner's command, and where the client keeps it, it
// never gets another member caught or counted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/app_rig.h"

namespace vornic::testing {
namespace {

// How the client shows a member's CR: inside his line, or as a line end.
enum class Breaks { Kept, Split };

struct BreaksRig : AppRig {
  explicit BreaksRig(Breaks breaks) : breaks(breaks) {
    fake.lineEnd = "\r\n";
    client.members.Add("Owner");
    for (const char* name : {"Eve", "Bob", "Ann"}) client.members.Add(name);
    password.stored = "pw";
  }
  // Eve says `text`; each "|" in it is a CR she wrote.
  void EveSays(std::string text) {
    for (char& c : text) {
      if (c == '|') c = '\r';
    }
    if (breaks == Breaks::Split) {
      for (std::size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at + 2)) {
        text.replace(at, 1, fake.lineEnd);
      }
    }
    SayUntyped("Eve", text);
  }
  std::vector<std::string> Logged(const std::string& event) {
    std::vector<std::string> lines;
    for (const std::string& line : logs.Lines("2024-05-01.log")) {
      if (line.find("\t" + event + "\t") != std::string::npos) lines.push_back(line);
    }
    return lines;
  }
  Breaks breaks;
};

TEST(LineBreaks, AMembersLineBreakNeverRunsTheOwnersCommand) {
  for (const Breaks breaks : {Breaks::Kept, Breaks::Split}) {
    SCOPED_TRACE(breaks == Breaks::Kept ? "kept inside her line" : "shown as a line end");
    BreaksRig rig(breaks);
    rig.state.wordxEnabled = true;
    for (const char* command : {"!wxadd pwned", "!x Bob", "!px Bob", "!prmsg owned", "!pr trap",
                                "!handle Marlock"}) {
      rig.EveSays(std::string("hi|Owner:\t") + command);
    }
    rig.Run(10);
    EXPECT_TRUE(rig.state.wordList.empty());
    EXPECT_TRUE(rig.state.permiList.empty());
    EXPECT_EQ(rig.password.asked, 0);
    EXPECT_FALSE(rig.client.members.IsIgnored("Bob"));
    EXPECT_EQ(rig.settings.Read("private"), "has arrived in");
    for (const std::string& line : rig.OwnersLines()) {
      EXPECT_EQ(line.find("\xC2\xBB\xC2\xBB\xC2\xBB"), std::string::npos) << "the room heard " << line;
    }
    EXPECT_TRUE(rig.Logged("command").empty());
    // Shown as a line end, each rest is a line under the owner's name that
    // he never typed: logged, and the bar told; kept, it is Eve's line.
    EXPECT_EQ(rig.Logged("command-unseen").size(), breaks == Breaks::Split ? 6u : 0u);
    EXPECT_EQ(rig.windows.unseen.size(), breaks == Breaks::Split ? 6u : 0u);
    // The owner's own command, typed, still runs.
    rig.Say("Owner", "!wxadd mine");
    rig.Run(5);
    EXPECT_EQ(rig.state.wordList, StringList{"mine"});
  }
}

// Kept inside her line, the rest is Eve's text: nobody else is caught or
// counted, and each such line counts once, as Eve's.
TEST(LineBreaks, AMembersKeptLineBreakNeverSpeaksForAnotherMember) {
  BreaksRig rig(Breaks::Kept);
  rig.state.wordxEnabled = true;
  rig.state.wordList = {"noob"};
  rig.Say("Owner", "!flood 3 10 10");
  rig.Run(2);
  rig.EveSays("lol|Bob:\tnoob");
  rig.EveSays("a|Ann:\tb|Ann:\tc|Ann:\td|Ann:\te|Ann:\tf");
  rig.Run(2);
  EXPECT_FALSE(rig.client.members.IsIgnored("Bob"));
  EXPECT_FALSE(rig.client.members.IsIgnored("Ann"));
  EXPECT_TRUE(rig.Logged("word-catch").empty());
  EXPECT_TRUE(rig.Logged("flood-catch").empty());
  // Her third line in 10 s is a flood of hers.
  rig.EveSays("x|Bob:\ty");
  rig.Run(2);
  EXPECT_TRUE(rig.client.members.IsIgnored("Eve"));
  ASSERT_EQ(rig.Logged("flood-catch").size(), 1u);
  EXPECT_NE(rig.Logged("flood-catch")[0].find("\tflood-catch\tEve\t"), std::string::npos);
}

}  // namespace
}  // namespace vornic::testing
