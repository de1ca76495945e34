// The repeat guard and trusted members over a simulated clock: the guard's
// commands, what is the same line and what is not, pastes by several
// members, whom it spares, and the lifts, also across a restart.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "commands/repeat_guard.h"
#include "commands/word_matcher.h"
#include "state/text.h"
#include "fakes/handler_rig.h"

namespace vornic {
namespace {

using testing::HandlerRig;

TEST(RepeatGuard, CommandsTurnItOnAndOffAndSetItsNumbers) {
  struct Case {
    const char* typed;
    const char* answer;
    RepeatSettings stored;
  };
  const Case cases[] = {
      {"!repeat", "Repeat guard is [ off ]", {}},
      {"!repeat on",
       "Repeat guard is now [ on ]: [ 3 ] times in [ 30 ] s, ignored for [ 10 ] min, from [ 12 ] "
       "letters",
       {GuardMode::On, 3, 30, 10}},
      {"!REPEAT  Off ", "Repeat guard is now [ off ]", {GuardMode::Off, 3, 30, 10}},
      {"!repeat WATCH",
       "Repeat guard is now [ watch ]: [ 3 ] times in [ 30 ] s, ignored for [ 10 ] min, from "
       "[ 12 ] letters",
       {GuardMode::Watch, 3, 30, 10}},
      // The letters may be left out: they keep what they were.
      {"!repeat 2 5 1",
       "Repeat guard set to [ 2 ] times in [ 5 ] s, ignored for [ 1 ] min, from [ 12 ] letters",
       {GuardMode::On, 2, 5, 1}},
      {"!repeat 20 600 1440 200",
       "Repeat guard set to [ 20 ] times in [ 600 ] s, ignored for [ 1440 ] min, from [ 200 ] "
       "letters",
       {GuardMode::On, 20, 600, 1440, 200}},
      {"!repeat  3 30 10 4 ",
       "Repeat guard set to [ 3 ] times in [ 30 ] s, ignored for [ 10 ] min, from [ 4 ] letters",
       {GuardMode::On, 3, 30, 10, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    HandlerRig rig;
    rig.Say("Owner", c.typed);
    EXPECT_EQ(rig.Notices(), std::vector<std::string>{c.answer});
    EXPECT_EQ(ReadRepeatSettings(rig.guard), c.stored);
    EXPECT_EQ(rig.settings.values.count("repeat"), 0u);
  }
  for (const char* typed : {"!repeat 1 30 10", "!repeat 21 30 10", "!repeat 3 4 10",
                            "!repeat 3 601 10", "!repeat 3 30 0", "!repeat 3 30 1441",
                            "!repeat 3 30", "!repeat 3 30 10 1", "!repeat 3 30 10 3",
                            "!repeat 3 30 10 201", "!repeat 3 30 10 12 40", "!repeat 3 30 10 x",
                            "!repeat often"}) {
    SCOPED_TRACE(typed);
    HandlerRig rig;
    rig.guard.values["repeatTimes"] = "4";
    rig.Say("Owner", typed);
    EXPECT_EQ(rig.Notices(), std::vector<std::string>{
                                 "Repeat guard: give times, seconds, minutes and letters, as in !repeat 3 30 10 12"});
    EXPECT_EQ(rig.guard.values, (std::map<std::string, std::string>{{"repeatTimes", "4"}}));
  }
  HandlerRig rig;
  rig.Say("Guest", "!repeat on");
  EXPECT_TRUE(rig.host.posted.empty());
  EXPECT_TRUE(rig.guard.values.empty());
}

TEST(RepeatGuard, TheSameLineIsTheSameAsTheWordsRuleReadsIt) {
  auto key = [](const char* line) {
    return WordMatcher::SameLineKeyOf(DecodeUtf8(LowerText(line)));
  };
  auto same = [&](const char* a, const char* b) { return key(a) == key(b); };
  EXPECT_TRUE(same("Hello there!", "hello   THERE"));
  EXPECT_TRUE(same("hello there", "h3llo theeere"));
  EXPECT_TRUE(same("buy cheap gold", "b-u-y ch34p g0ld!!!"));
  EXPECT_TRUE(same("kill", "ki11"));
  EXPECT_FALSE(same("hello there", "hello where"));
  EXPECT_FALSE(same("see you", "see me"));
  // Three letters: never counts.
  EXPECT_EQ(key("looool"), key("lol"));
  EXPECT_EQ(key("looool").letters, 3u);
  EXPECT_EQ(key("JÉRK!!!").letters, key("j e r k").letters);
  // Word-x's table of stand-ins: 1 and | are an i or an l alike.
  EXPECT_TRUE(same("kill them all", "ki|| them a11"));
  // Numbers and doubled letters keep lines apart where they are what differs.
  EXPECT_FALSE(same("see you all at table number 1", "see you all at table number 11"));
  EXPECT_FALSE(same("see you all at table number 11", "see you all at table number 111"));
  EXPECT_FALSE(same("the score is 455", "the score is ass"));
  EXPECT_FALSE(same("good night", "god night"));
  EXPECT_TRUE(same("goooood night", "good night"));  // a drawn-out common word is that word
  EXPECT_TRUE(same("hellooo", "hello"));
  EXPECT_FALSE(same("hello", "helo"));
  // What the room does not show is nothing; a no-break space a blank.
  EXPECT_TRUE(same("buy g\xC2\xADold now", "buy gold\xC2\xA0now"));
}

// Lines are "sender@seconds: text", read at that time from the start.
struct Said {
  std::string sender;
  double at;
  std::string text;
};
struct RepeatCase {
  const char* title;
  std::vector<Said> lines;
  std::vector<std::string> notices;
  bool burst = false;
};

TEST(RepeatGuard, CatchesAMemberWhoSaysTheSameLineNTimesWithinSSeconds) {
  const char* kCaught = "User [ Bob ] ignored for repeating ( 3 times in 30 s )";
  const RepeatCase cases[] = {
      {"three times in 30 s", {{"Bob", 0, "buy gold"}, {"Bob", 10, "buy gold"}, {"Bob", 20, "buy gold"}},
       {kCaught}},
      {"disguised, it is the same",
       {{"Bob", 0, "buy gold"}, {"Bob", 1, "BUY  GOLD!!"}, {"Bob", 2, "b-u-y g0ld"}},
       {kCaught}},
      {"the third at the window's very end", {{"Bob", 0, "buy gold"}, {"Bob", 15, "buy gold"},
                                              {"Bob", 30, "buy gold"}}, {kCaught}},
      {"the first gone out of the window", {{"Bob", 0, "buy gold"}, {"Bob", 15, "buy gold"},
                                            {"Bob", 30.5, "buy gold"}}, {}},
      {"other lines between still count",
       {{"Bob", 0, "buy gold"}, {"Bob", 1, "really"}, {"Bob", 2, "buy gold"}, {"Bob", 3, "buy gold"}},
       {kCaught}},
      {"different lines", {{"Bob", 0, "buy gold"}, {"Bob", 1, "buy golf"}, {"Bob", 2, "buy gold!"}},
       {}},
      {"short lines never", {{"Bob", 0, "lol"}, {"Bob", 1, "lol"}, {"Bob", 2, "looool"},
                             {"Bob", 3, "lol"}, {"Bob", 4, "hi"}, {"Bob", 5, "hi"}, {"Bob", 6, "hi"}},
       {}},
      {"two members, each twice", {{"Bob", 0, "buy gold"}, {"Al", 1, "buy gold"},
                                   {"Bob", 2, "buy gold"}, {"Al", 3, "buy gold"}}, {}},
      {"the owner never", {{"Owner", 0, "buy gold"}, {"Owner", 1, "buy gold"},
                           {"Owner", 2, "buy gold"}}, {}},
      {"a burst never", {{"Bob", 0, "buy gold"}, {"Bob", 0, "buy gold"}, {"Bob", 0, "buy gold"}},
       {}, true},
      // Lines of one read (same times here) are his own while they show his
      // name: his line broken in three put three lines into the room.
      {"his line broken in three in one read", {{"Bob", 0, "buy gold"}, {"Bob", 0, "buy gold"},
                                                 {"Bob", 0, "buy gold"}},
       {kCaught}},
      // A name after another member's line in the same read may be his text:
      // it counts against him, never against the name it shows.
      {"lines under another's name count against the line's writer",
       {{"Eve", 0, "x"}, {"Bob", 0, "buy gold"}, {"Eve", 1, "x"}, {"Bob", 1, "buy gold"},
        {"Eve", 2, "x"}, {"Bob", 2, "buy gold"}},
       {"User [ Eve ] ignored for repeating ( 3 times in 30 s )"}},
      {"and his own lines with them", {{"Eve", 0, "buy gold"}, {"Bob", 0, "buy gold"},
                                        {"Bob", 1, "buy gold"}},
       {}},
      {"once a catch: the ignore lasts", {{"Bob", 0, "buy gold"}, {"Bob", 1, "buy gold"},
                                          {"Bob", 2, "buy gold"}, {"Bob", 3, "buy gold"},
                                          {"Bob", 4, "buy gold"}, {"Bob", 5, "buy gold"}},
       {kCaught}},
  };
  for (const RepeatCase& c : cases) {
    SCOPED_TRACE(c.title);
    HandlerRig rig;
    rig.host.members = {"Owner", "Bob", "Al", "Eve"};
    // The counting at the least length a setting allows: "buy gold" counts.
    rig.Say("Owner", "!repeat 3 30 10 4");
    const std::size_t answered = rig.host.posted.size();
    const double start = rig.host.now;
    for (const Said& said : c.lines) {
      rig.host.now = start + said.at;
      rig.SayInRead(said.sender, said.text, c.burst);
    }
    const std::vector<std::string> notices = rig.Notices();
    EXPECT_EQ(std::vector<std::string>(notices.begin() + static_cast<std::ptrdiff_t>(answered),
                                       notices.end()),
              c.notices);
  }
}

TEST(RepeatGuard, CatchesEachOfThreeMembersPastingOneLongLineWithin12Seconds) {
  const std::string raid = "visit my page for free gold coins now";
  auto caught = [](const char* name) {
    return std::string("User [ ") + name + " ] ignored for pasting ( 3 members in 12 s )";
  };
  struct Case {
    const char* title;
    std::vector<Said> lines;
    std::vector<std::string> notices;
  };
  const Case cases[] = {
      {"three members", {{"Bob", 0, raid}, {"Al", 5, raid}, {"Jo", 12, raid}},
       {caught("Bob"), caught("Al"), caught("Jo")}},
      {"a fourth within the 12 s is caught too",
       {{"Bob", 0, raid}, {"Al", 1, raid}, {"Jo", 2, raid}, {"Ann", 3, "VISIT my page for free g0ld coins now!"}},
       {caught("Bob"), caught("Al"), caught("Jo"), caught("Ann")}},
      {"the first out of the window", {{"Bob", 0, raid}, {"Al", 5, raid}, {"Jo", 12.5, raid}}, {}},
      {"a short line never", {{"Bob", 0, "good evening"}, {"Al", 1, "good evening"},
                              {"Jo", 2, "good evening"}}, {}},
      // Lines that differ only in a number or a doubled letter are other lines.
      {"numbers keep lines apart",
       {{"Bob", 0, "see you all at table number 1"}, {"Al", 1, "see you all at table number 11"},
        {"Jo", 2, "see you all at table number 111"}}, {}},
      {"doubled letters keep lines apart",
       {{"Bob", 0, "my name is anna and i love it here"}, {"Al", 1, "my name is ana and i love it here"},
        {"Jo", 2, "my name is anna and i love it here"}}, {}},
      {"a number said by three is a paste",
       {{"Bob", 0, "see you all at table number 11"}, {"Al", 1, "see you all at table number 11"},
        {"Jo", 2, "SEE YOU ALL AT TABLE NUMBER 11!"}}, {caught("Bob"), caught("Al"), caught("Jo")}},
      {"the owner does not count", {{"Bob", 0, raid}, {"Owner", 1, raid}, {"Jo", 2, raid}}, {}},
      {"one member twice is one member", {{"Bob", 0, raid}, {"Bob", 1, raid}, {"Jo", 2, raid}}, {}},
      // One member's line with line breaks may show as lines of others: only
      // a member with a line of his own among them is caught.
      {"one read: its first member alone", {{"Bob", 0, raid}, {"Al", 0, raid}, {"Jo", 0, raid}},
       {caught("Bob")}},
      {"only members with lines of their own are caught",
       {{"Bob", 0, raid}, {"Al", 0, raid}, {"Jo", 1, raid}, {"Ann", 2, raid}},
       {caught("Bob"), caught("Jo"), caught("Ann")}},
      {"a name shown first in others' reads, then in its own",
       {{"Bob", 0, raid}, {"Al", 0, raid}, {"Jo", 0, raid}, {"Al", 1, raid}, {"Jo", 1, raid},
        {"Jo", 2, raid}},
       {caught("Bob"), caught("Al"), caught("Jo")}},
      // Eve's lines, each "x", a line break, another member's name and the
      // advert: the names she shows are never caught; she is, for repeating.
      {"names shown only in another member's lines",
       {{"Eve", 0, "x"}, {"Ned", 0, raid}, {"Eve", 2, "x"}, {"Oz", 2, raid}, {"Eve", 4, "x"},
        {"Pam", 4, raid}},
       {"User [ Eve ] ignored for repeating ( 3 times in 30 s )"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    HandlerRig rig;
    rig.host.members = {"Owner", "Bob", "Al", "Jo", "Ann", "Eve", "Ned", "Oz", "Pam"};
    // The counting of pastes from 20 letters, so that short lines show it.
    rig.guard.values["repeatPasteLetters"] = "20";
    rig.handler.GuardSettingsChanged();
    rig.Say("Owner", "!repeat 3 30 10 4");
    const std::size_t answered = rig.host.posted.size();
    const double start = rig.host.now;
    for (const Said& said : c.lines) {
      rig.host.now = start + said.at;
      rig.SayInRead(said.sender, said.text);
    }
    const std::vector<std::string> notices = rig.Notices();
    EXPECT_EQ(std::vector<std::string>(notices.begin() + static_cast<std::ptrdiff_t>(answered),
                                       notices.end()),
              c.notices);
  }
}

TEST(RepeatGuard, LogsItsCatchesAndLiftsByItselfAndAcrossARestart) {
  HandlerRig rig;
  rig.host.members = {"Owner", "Bob"};
  rig.Say("Owner", "!repeat 2 30 1 4");
  rig.Say("Bob", "buy gold");
  rig.host.now += 1;
  rig.Say("Bob", "buy gold");
  EXPECT_EQ(rig.host.Calls(), std::vector<std::string>{"ignore:Bob"});
  std::vector<std::string> log = rig.LogLines();
  EXPECT_EQ(log[log.size() - 2],
            "2024-05-01 20:15:07\tLobby\trepeat-catch\tBob\t2 times in 30 s, until 20:17");
  EXPECT_EQ(rig.files.files[rig.userFolder + "\\repeat-lifts.txt"], "Bob\t2024-05-01 20:17\r\n");
  // Not caught again while his ignore lasts; lifted when it is due.
  rig.Say("Bob", "buy gold");
  rig.Say("Bob", "buy gold");
  rig.now.minute += 2;
  rig.timed.RunDue();
  EXPECT_EQ(rig.host.Calls(), (std::vector<std::string>{"ignore:Bob", "unignore:Bob"}));
  EXPECT_EQ(rig.LogLines().back(), "2024-05-01 20:17:07\tLobby\trepeat-lift\tBob\t");
  // A lift due while Vornic was not running is done at the next start.
  rig.files.files[rig.userFolder + "\\repeat-lifts.txt"] = "Bob\t2024-05-01 20:30\r\n";
  HandlerRig next;
  next.files = rig.files;
  next.host.members = {"Owner", "Bob"};
  next.now = {2024, 5, 1, 21, 0, 0};
  next.timed.Start();
  EXPECT_EQ(next.host.Calls(), std::vector<std::string>{"unignore:Bob"});
  EXPECT_EQ(next.LogLines().back(), "2024-05-01 21:00:00\tLobby\trepeat-lift\tBob\tlate");
  // The setting outlives the restart too.
  next.guard.values = rig.guard.values;
  ChatLineHandler restarted{next.state,    next.settings, next.lists, next.host, next.windows,
                            next.password, next.random,   next.log,   next.timed, next.guard};
  restarted.OnChatLine({.room = next.room, .sender = "Bob", .text = "buy gold", .readAt = 0});
  restarted.OnChatLine({.room = next.room, .sender = "Bob", .text = "buy gold", .readAt = 1});
  EXPECT_EQ(next.host.Calls(), (std::vector<std::string>{"unignore:Bob", "ignore:Bob"}));
}

TEST(TrustedMembers, TrustIsKeptExactlyAsTypedAndTakenBack) {
  HandlerRig rig;
  for (const char* typed : {"!trust  Al ", "!trust AL", "!untrust alice", "!trust Alice",
                            "!untrust al"}) {
    rig.Say("Owner", typed);
  }
  EXPECT_EQ(rig.Notices(), (std::vector<std::string>{
                               "User [ Al ] is trusted: no catch of Vornic's ignores him",
                               "User [ AL ] is trusted: no catch of Vornic's ignores him",
                               "User [ alice ] was not trusted",
                               "User [ Alice ] is trusted: no catch of Vornic's ignores him",
                               "User [ al ] is no longer trusted",
                           }));
  EXPECT_EQ(rig.state.trustedNames, StringList{"Alice"});
  EXPECT_EQ(rig.files.files[rig.paths.trusted], "Alice\r\n");
  rig.Say("Guest", "!trust Guest");
  EXPECT_EQ(rig.state.trustedNames, StringList{"Alice"});
}

TEST(TrustedMembers, AreSparedByTheGuardsButNotByPermiXOrTheOwner) {
  HandlerRig rig;
  rig.host.members = {"Owner", "Alice", "Al"};
  rig.state.trustedNames = {"Al"};
  rig.state.wordList = {"noob"};
  rig.state.wordxEnabled = true;
  rig.Say("Owner", "!flood 2 10 10");
  rig.Say("Owner", "!repeat 2 30 10 4");
  const std::size_t answered = rig.host.posted.size();
  rig.Say("Al", "noob");                     // word-x, whole line
  rig.Say("Al", "buy gold");                 // a flood of two lines
  rig.host.now += 1;                         // a read of its own
  rig.Say("Al", "buy gold");                 // a repeat
  rig.state.wordxInLines = GuardMode::On;
  rig.host.now += 20;
  rig.Say("Al", "you noob");                 // word-x inside lines
  EXPECT_TRUE(rig.host.Calls().empty());
  EXPECT_EQ(rig.host.posted.size(), answered);
  std::vector<std::string> spared;
  for (const std::string& line : rig.LogLines()) {
    if (line.find("\tspared\t") != std::string::npos) spared.push_back(line.substr(line.find("spared")));
  }
  EXPECT_EQ(spared, (std::vector<std::string>{"spared\tAl\tword-x: noob",
                                              "spared\tAl\tflood: 2 lines in 10 s",
                                              "spared\tAl\trepeat: 2 times in 30 s",
                                              "spared\tAl\tword-x: noob"}));
  // Alice, whose name holds his, is not trusted.
  rig.Say("Alice", "you noob");
  EXPECT_EQ(rig.host.Calls(), std::vector<std::string>{"ignore:Alice"});
  // Permi-x and the owner's own word still act on him.
  rig.state.permiList = {"Al"};
  rig.Say("Al", "hello");
  rig.Say("Owner", "!x Al");
  EXPECT_EQ(rig.host.Calls(), (std::vector<std::string>{"ignore:Alice", "ignore:Al", "ignore:Al"}));
}

TEST(TrustedMembers, TheOwnerIsAlwaysSparedByWordX) {
  HandlerRig rig;
  rig.host.members = {"Owner"};
  rig.state.wordList = {"noob"};
  rig.state.wordxEnabled = true;
  rig.Say("Owner", "noob");
  EXPECT_TRUE(rig.host.log.empty());
  EXPECT_TRUE(rig.LogLines().empty());
}

}  // namespace
}  // namespace vornic
