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
    for (const char* name : {"Eve", "Bob", "Ann", "Al", "Di", "Max", "Ned", "Oz", "Pam", "Tru",
                             "Raid1", "Raid2", "Raid3", "Quin"}) {
      client.members.Add(name);
    }
    password.stored = "pw";
  }
  // Eve says `text`; each "|" in it is a CR she wrote.
  void EveSays(std::string text) { Says("Eve", std::move(text)); }
  void Says(const std::string& member, std::string text) {
    for (char& c : text) {
      if (c == '|') c = '\r';
    }
    if (breaks == Breaks::Split) {
      for (std::size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at + 2)) {
        text.replace(at, 1, fake.lineEnd);
      }
    }
    SayUntyped(member, text);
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

// Shown as line ends, a member's breaks make lines under other names; the
// client adds his message in one go, so they come in the read that finds
// his own line first. They count against him alone, and a catch acts on a
// member only through lines that are his beyond doubt.
TEST(LineBreaks, ShownAsLineEndsTheyCountOnlyAgainstTheirWriter) {
  const std::string advert = "visit my page for free gold coins and prizes now";
  {
    SCOPED_TRACE("word-x: a line under Di's name after Eve's catches nobody");
    BreaksRig rig(Breaks::Split);
    rig.state.wordxEnabled = true;
    rig.state.wordxInLines = GuardMode::On;
    rig.state.wordList = {"jerk"};
    rig.EveSays("lol|Di:\tyou jerk");
    rig.Run(3);
    EXPECT_FALSE(rig.client.members.IsIgnored("Di"));
    EXPECT_FALSE(rig.client.members.IsIgnored("Eve"));
    ASSERT_EQ(rig.Logged("not-caught").size(), 1u);
    EXPECT_NE(rig.Logged("not-caught")[0].find("\tDi\tword-x: jerk; may be Eve's text"),
              std::string::npos);
    // Positive control: Di's own line is caught.
    rig.Run(1);
    rig.Says("Di", "you jerk");
    rig.Run(3);
    EXPECT_TRUE(rig.client.members.IsIgnored("Di"));
  }
  {
    SCOPED_TRACE("a paste of names she shows, then naming one member again and again");
    BreaksRig rig(Breaks::Split);
    rig.Say("Owner", "!repeat on");
    rig.Run(1);
    for (const char* name : {"Ned", "Oz", "Pam"}) {
      rig.EveSays("x|" + std::string(name) + ":\t" + advert);
      rig.Run(2);
    }
    for (const char* name : {"Ned", "Oz", "Pam"}) EXPECT_FALSE(rig.client.members.IsIgnored(name));
    EXPECT_TRUE(rig.Logged("paste-catch").empty());
    ASSERT_EQ(rig.Logged("repeat-catch").size(), 1u);
    EXPECT_NE(rig.Logged("repeat-catch")[0].find("\trepeat-catch\tEve\t"), std::string::npos);
  }
  {
    SCOPED_TRACE("lines under a trusted member's name flood for their writer");
    BreaksRig rig(Breaks::Split);
    rig.state.trustedNames = {"Tru"};
    rig.Say("Owner", "!flood 6 10 10");
    rig.Run(1);
    rig.EveSays("hey|Tru:\ta|Tru:\tb|Tru:\tc|Tru:\td|Tru:\te");
    rig.Run(3);
    EXPECT_TRUE(rig.client.members.IsIgnored("Eve"));
    EXPECT_FALSE(rig.client.members.IsIgnored("Tru"));
    EXPECT_TRUE(rig.Logged("spared").empty());
  }
}

// A raid whose lines arrive together, each round in one read: each round's
// first member is its lines' writer as far as anyone can tell, and is
// caught; the next round another comes first. All are caught within three
// rounds; a member quoting the advert once to ask about it is not.
TEST(LineBreaks, ARaidWhoseLinesArriveTogetherIsCaughtWhole) {
  BreaksRig rig(Breaks::Split);
  rig.Say("Owner", "!repeat on");
  rig.Run(1);
  const std::string advert = "visit my page for free gold coins and prizes now";
  for (int round = 0; round < 3; ++round) {
    for (const char* raider : {"Raid1", "Raid2", "Raid3"}) rig.SayUntyped(raider, advert);
    rig.Run(1.5);
  }
  for (const char* raider : {"Raid1", "Raid2", "Raid3"}) {
    EXPECT_TRUE(rig.client.members.IsIgnored(raider)) << raider;
  }
  for (const std::string& asked : {"\"" + advert + "\"", "what is " + advert,
                                    "is this " + advert + "?", "who said " + advert}) {
    rig.Says("Quin", asked);
    rig.Run(0.5);
  }
  EXPECT_FALSE(rig.client.members.IsIgnored("Quin"));
  // Positive control: said as the raid says it, within its 12 s, it is a
  // paste of his too.
  rig.Says("Quin", advert);
  rig.Run(1);
  EXPECT_TRUE(rig.client.members.IsIgnored("Quin"));
}

// A line of no sender is the rest of the line before it: its words are his,
// and each counts as a line he put into the room.
TEST(LineBreaks, LinesOfNoSenderAreTheRestOfTheLineBeforeThem) {
  {
    SCOPED_TRACE("word-x");
    BreaksRig rig(Breaks::Split);
    rig.state.wordxEnabled = true;
    rig.state.wordxInLines = GuardMode::On;
    rig.state.wordList = {"jerk"};
    rig.Says("Al", "hi|jerk");
    rig.Run(3);
    EXPECT_TRUE(rig.client.members.IsIgnored("Al"));
  }
  {
    SCOPED_TRACE("the flood guard");
    BreaksRig rig(Breaks::Split);
    rig.Say("Owner", "!flood on");
    rig.Run(1);
    std::string adverts = "hey";
    for (int i = 0; i < 20; ++i) adverts += "|buy gold at example dot com";
    rig.EveSays(adverts);
    rig.Run(3);
    EXPECT_TRUE(rig.client.members.IsIgnored("Eve"));
  }
}

}  // namespace
}  // namespace vornic::testing
