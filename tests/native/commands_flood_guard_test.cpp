// The flood guard over a simulated clock: its commands, what is a flood and
// what is not, whom it ignores, and the lifts, also across a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "commands/flood_guard.h"
#include "commands/list_editor.h"
#include "fakes/handler_rig.h"

namespace vornic {
namespace {

using testing::HandlerRig;

// One typed owner command, the single notice it must bring, and the settings that must then read
// back from the guard's own store.
struct GuardCommandCase {
  const char* typed;
  const char* answer;
  // The values run on or off, lines, seconds, ignore minutes. An empty initializer stands for the
  // defaults, so the bare "!flood" case also checks that asking stores nothing that reads
  // differently.
  FloodSettings stored;
};

TEST(FloodGuard, CommandsTurnItOnAndOffAndSetItsNumbers) {
  const GuardCommandCase cases[] = {
      {"!flood", "Flood guard is [ off ]", {}},
      {"!flood on", "Flood guard is now [ on ]: [ 6 ] lines in [ 5 ] s, ignored for [ 10 ] min",
       {GuardMode::On, 6, 5, 10}},
      {"!FLOOD  Off ", "Flood guard is now [ off ]", {GuardMode::Off, 6, 5, 10}},
      {"!flood  Watch ",
       "Flood guard is now [ watch ]: [ 6 ] lines in [ 5 ] s, ignored for [ 10 ] min",
       {GuardMode::Watch, 6, 5, 10}},
      {"!flood 4 2 1", "Flood guard set to [ 4 ] lines in [ 2 ] s, ignored for [ 1 ] min",
       {GuardMode::On, 4, 2, 1}},
      {"!flood 50 600 1440", "Flood guard set to [ 50 ] lines in [ 600 ] s, ignored for [ 1440 ] min",
       {GuardMode::On, 50, 600, 1440}},
  };
  for (const GuardCommandCase& c : cases) {
    SCOPED_TRACE(c.typed);
    HandlerRig rig;
    rig.Say("Owner", c.typed);
    EXPECT_EQ(rig.Notices(), std::vector<std::string>{c.answer});
    EXPECT_EQ(ReadFloodSettings(rig.guard), c.stored);
    // Kept under the guard's own key, never among the Info settings.
    EXPECT_TRUE(rig.settings.values.count("flood") == 0 && rig.settings.values.count("lines") == 0);
  }
  for (const char* typed : {"!flood 1 10 10", "!flood 6 0 10", "!flood 6 10 1441", "!flood 6 10",
                            "!flood 6 10 10 10", "!flood six", "!flood -6 10 10",
                            "!flood 06 10 10 x"}) {
    SCOPED_TRACE(typed);
    HandlerRig rig;
    rig.guard.values["lines"] = "7";
    rig.Say("Owner", typed);
    EXPECT_EQ(rig.Notices(), std::vector<std::string>{
                                 "Flood guard: give lines, seconds and minutes, as in !flood 6 10 10"});
    EXPECT_EQ(rig.guard.values, (std::map<std::string, std::string>{{"lines", "7"}}));
  }
  // A member's "!flood" changes nothing and says nothing.
  HandlerRig rig;
  rig.Say("Guest", "!flood on");
  EXPECT_TRUE(rig.host.posted.empty());
  EXPECT_TRUE(rig.guard.values.empty());
}

// Lines are "sender@seconds", read at that time from the start.
struct FloodCase {
  const char* title;
  // Seconds are offsets from the moment the guard was turned on, not from the line before.
  std::vector<std::pair<std::string, double>> lines;
  std::vector<std::string> caught;  // the flood notices' names, in order
  // Passed on with every line of the case, marking it as read in one go rather than as it was
  // typed.
  bool burst = false;
};

TEST(FloodGuard, CatchesNLinesReadWithinSSeconds) {
  auto spread = [](const std::string& who, int count, double every, double from = 0) {
    std::vector<std::pair<std::string, double>> lines;
    for (int i = 0; i < count; ++i) lines.push_back({who, from + i * every});
    return lines;
  };
  auto both = [](std::vector<std::pair<std::string, double>> a,
                 const std::vector<std::pair<std::string, double>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    std::stable_sort(a.begin(), a.end(), [](auto& x, auto& y) { return x.second < y.second; });
    return a;
  };
  const FloodCase cases[] = {
      {"5 lines in 5 s: nothing", spread("Bob", 5, 1), {}},
      {"the 6th within 5 s: caught", spread("Bob", 6, 1), {"Bob"}},
      {"6 lines spread over 5.5 s: nothing", spread("Bob", 6, 1.1), {}},
      {"a fast typist's six short lines in 8 s: nothing", spread("Bob", 6, 1.6), {}},
      {"two members interleaved, each below", both(spread("Bob", 5, 1), spread("Al", 5, 1, 0.5)), {}},
      {"two members interleaved, one floods", both(spread("Bob", 6, 1), spread("Al", 5, 1, 0.5)),
       {"Bob"}},
      {"the owner never", spread("Owner", 20, 0.1), {}},
      {"a burst (read after a hang, or a room's first read) never", spread("Bob", 12, 0), {}, true},
      {"a second flood during the ignore: nothing", spread("Bob", 14, 0.5), {"Bob"}},
  };
  for (const FloodCase& c : cases) {
    SCOPED_TRACE(c.title);
    HandlerRig rig;
    rig.host.members = {"Owner", "Bob", "Al"};
    rig.Say("Owner", "!flood on");
    const double start = rig.host.now;
    for (const auto& [who, at] : c.lines) {
      rig.host.now = start + at;
      rig.Say(who, "hello", c.burst);
    }
    std::vector<std::string> caught;
    for (const std::string& notice : rig.Notices()) {
      const std::size_t end = notice.find(" ] ignored for flooding ( 6 lines in 5 s )");
      if (end != std::string::npos) caught.push_back(notice.substr(7, end - 7));
    }
    EXPECT_EQ(caught, c.caught);
  }
}

TEST(FloodGuard, IgnoresOnlyTheEntryOfTheSendersOwnName) {
  HandlerRig rig;
  // "Spammy" stands first and begins with the sender's name, so matching by prefix would ignore
  // the wrong member.
  rig.host.members = {"Owner", "Spammy", "Spam"};
  rig.Say("Owner", "!flood 2 10 10");
  rig.Say("Spam", "a");
  rig.Say("Spam", "b");
  EXPECT_EQ(rig.host.Calls(), std::vector<std::string>{"ignore:Spam"});
  EXPECT_EQ(rig.Notices().back(), "User [ Spam ] ignored for flooding ( 2 lines in 10 s )");
  const std::vector<std::string> log = rig.LogLines();
  // The catch is logged before the ignore it leads to. Ten minutes after 20:15:07 is 20:25:07, and
  // the lift time is kept in whole minutes, rounded up to 20:26, so the ignore is not cut short.
  EXPECT_EQ(log[log.size() - 2], "2024-05-01 20:15:07\tLobby\tflood-catch\tSpam\t2 lines in 10 s, until 20:26");
  EXPECT_EQ(log.back(), "2024-05-01 20:15:07\tLobby\tignore\tSpam\tSpam");
  // The lift is kept beside the lists.
  EXPECT_EQ(rig.files.files[rig.userFolder + "\\flood-lifts.txt"], "Spam\t2024-05-01 20:26\r\n");
}

TEST(FloodGuard, AnIgnoreThatFailsIsNeitherAnnouncedNorLiftedNorTriedAgainAtOnce) {
  HandlerRig rig;
  rig.host.members = {"Owner", "Bob", "Al"};
  rig.host.windowNeverOpens = {"Bob"};
  rig.Say("Owner", "!flood 2 10 10");
  const std::size_t answered = rig.Notices().size();
  auto flood = [&](const std::string& who) {
    rig.Say(who, "a");
    rig.Say(who, "b");
  };
  flood("Ghost");  // not in the room list
  flood("Ghost");  // within 30 s of that: not walked for again
  flood("Bob");    // his member window never opens
  flood("Bob");    // within 30 s of that: not walked for again
  flood("Al");     // nor anyone, while member windows do not open
  flood("Al");
  EXPECT_EQ(rig.host.Calls(), (std::vector<std::string>{"ignore:Ghost", "ignore:Bob"}));
  EXPECT_EQ(rig.Notices().size(), answered);
  EXPECT_EQ(rig.files.files.count(rig.userFolder + "\\flood-lifts.txt"), 0u);
  std::vector<std::string> events;
  for (const std::string& line : rig.LogLines()) {
    const std::size_t at = line.find('\t', line.find('\t') + 1) + 1;
    events.push_back(line.substr(at));
  }
  // Each hold is said once a member; "until" only for an ignore done.
  const std::vector<std::string> tail(events.end() - 7, events.end());
  EXPECT_EQ(tail, (std::vector<std::string>{
                      "flood-catch\tGhost\t2 lines in 10 s",
                      "ignore-failed\t\tGhost: no entry taken",
                      "catch-held\tGhost\tno entry taken: not caught for 30 s",
                      "flood-catch\tBob\t2 lines in 10 s",
                      "ignore-failed\tBob\tBob: no member window",
                      "catch-held\tBob\tno member window: not caught for 30 s",
                      "catch-held\tAl\tmember windows do not answer (Bob: no member window): "
                      "not caught for 30 s",
                  }));
  // Once his window opens, his next flood after the 30 s is caught as any.
  rig.host.windowNeverOpens.clear();
  rig.host.now += 31;
  flood("Bob");
  EXPECT_EQ(rig.Notices().back(), "User [ Bob ] ignored for flooding ( 2 lines in 10 s )");
  EXPECT_EQ(rig.files.files[rig.userFolder + "\\flood-lifts.txt"].rfind("Bob\t", 0), 0u);
}

// With no welcome window, or two that disagree, the owner may be anyone:
// nobody is caught, the owner's own quick lines least of all.
TEST(FloodGuard, CatchesNobodyWhileTheOwnerIsUnknown) {
  HandlerRig rig;
  rig.host.members = {"Kay Owner", "Bob"};
  rig.host.owner = "Kay Owner";
  rig.Say("Kay Owner", "!flood 2 10 10");
  rig.host.owner = "";
  for (const char* who : {"Kay Owner", "Kay Owner", "Bob", "Bob"}) rig.Say(who, "hi");
  EXPECT_TRUE(rig.host.Calls().empty());
  EXPECT_EQ(rig.host.posted.size(), 1u);
  // Known again: a member's flood is caught as before, the owner's never.
  rig.host.owner = "Kay Owner";
  for (const char* who : {"Kay Owner", "Kay Owner", "Bob", "Bob"}) rig.Say(who, "hi");
  EXPECT_EQ(rig.host.Calls(), std::vector<std::string>{"ignore:Bob"});
}

// What the owner says of a member after his flood catch is never undone by
// the lift: "!x", "!px" and the Lists window drop it, and a member put on
// permi-x by any other way (by hand in the file) is not unignored at it.
TEST(FloodGuard, ALiftNeverUndoesTheOwnersLaterWord) {
  struct Case {
    const char* title;
    std::function<void(HandlerRig&)> ownerSays;
    bool lifted;
  };
  const Case cases[] = {
      {"nothing said: lifted", [](HandlerRig&) {}, true},
      {"!x", [](HandlerRig& r) { r.Say("Owner", "!x spam"); }, false},
      {"!px", [](HandlerRig& r) { r.Say("Owner", "!px Spam"); }, false},
      {"the Lists window", [](HandlerRig& r) {
         ListEditor({r.state, r.settings, r.lists, r.host, r.log, r.timed, r.handler.Undo()}).AddPermi("spam", 0);
       }, false},
      {"listed by hand", [](HandlerRig& r) { r.state.permiList.push_back(" SPAM"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    HandlerRig rig;
    rig.host.members = {"Owner", "Spam", "Spammy"};
    rig.Say("Owner", "!flood 2 10 1");
    rig.Say("Spam", "a");
    rig.Say("Spam", "b");
    ASSERT_EQ(rig.host.Calls(), std::vector<std::string>{"ignore:Spam"});
    c.ownerSays(rig);
    rig.now.minute += 2;
    rig.timed.RunDue();
    const std::vector<std::string> calls = rig.host.Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "unignore:Spam"), c.lifted ? 1 : 0);
    EXPECT_EQ(rig.files.files[rig.userFolder + "\\flood-lifts.txt"], "");
  }
}

TEST(FloodGuard, LiftsByItselfAndAcrossARestart) {
  HandlerRig rig;
  rig.host.members = {"Owner", "Bob", "Al"};
  rig.Say("Owner", "!flood 2 10 1");
  rig.Say("Bob", "a");
  rig.Say("Bob", "b");
  rig.Say("Al", "a");
  rig.Say("Al", "b");
  ASSERT_EQ(rig.permiEnds.names().size() + rig.floodLifts.names().size(), 2u);
  // Not yet due: nothing happens; due: both unignored, without a notice.
  rig.timed.RunDue();
  // The ignore of 1 minute from 20:15:07 ends at 20:16:07, rounded up to 20:17. At 20:16 nothing
  // is due yet; the next step reaches it.
  rig.now.minute += 1;
  rig.timed.RunDue();
  EXPECT_EQ(rig.host.Calls().size(), 2u);
  rig.now.minute += 1;
  const std::size_t posted = rig.host.posted.size();
  rig.timed.RunDue();
  EXPECT_EQ(rig.host.Calls(), (std::vector<std::string>{"ignore:Bob", "ignore:Al", "unignore:Bob",
                                                        "unignore:Al"}));
  EXPECT_EQ(rig.host.posted.size(), posted);
  EXPECT_EQ(rig.LogLines().back(), "2024-05-01 20:17:07\tLobby\tflood-lift\tAl\t");
  EXPECT_EQ(rig.files.files[rig.userFolder + "\\flood-lifts.txt"], "");

  // Two lifts fall due while Vornic is not running: at the next start the
  // one in the room is done, the other (he left) dropped; both logged.
  rig.files.files[rig.userFolder + "\\flood-lifts.txt"] =
      "Bob\t2024-05-01 20:30\r\nGone\t2024-05-01 20:30\r\nLater\t2024-05-02 09:00\r\n";
  HandlerRig next;
  // Only the files cross the restart, and they must be in place before Start, which handles the
  // overdue lifts.
  next.files = rig.files;
  next.host.members = {"Owner", "Bob", "Later"};
  next.now = {2024, 5, 1, 21, 0, 0};
  next.timed.Start();
  // An unignore is tried for Gone too; his entry leaves the file even though he is not in the
  // room, so it is not retried at each start.
  EXPECT_EQ(next.host.Calls(), (std::vector<std::string>{"unignore:Bob", "unignore:Gone"}));
  const std::vector<std::string> log = next.LogLines();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "2024-05-01 21:00:00\tLobby\tflood-lift\tBob\tlate");
  EXPECT_EQ(log[1], "2024-05-01 21:00:00\tLobby\tflood-lift\tGone\tnot in the room");
  EXPECT_EQ(next.files.files[next.userFolder + "\\flood-lifts.txt"], "Later\t2024-05-02 09:00\r\n");
  // A member whose flood ignore still lasts is not caught again.
  next.Say("Owner", "!flood 2 10 10");
  // The guard's settings were not carried over, hence the command above. Later's pending lift,
  // read from the file, is what keeps this flood from adding a third call.
  next.Say("Later", "a");
  next.Say("Later", "b");
  EXPECT_EQ(next.host.Calls().size(), 2u);
}

}  // namespace
}  // namespace vornic
