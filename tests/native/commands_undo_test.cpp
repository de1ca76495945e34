// "!undo": each kind of change taken back, in this room, ten steps back at
// most, within ten minutes, and a change that can no longer be undone said
// so and passed over; the owner's "!undo" his own, "!undo NAME" and
// "!undo N" a catch; an unignore that failed told and kept; case numbers.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "commands/list_editor.h"
#include "fakes/handler_rig.h"
#include "state/text.h"

namespace vornic {
namespace {

using testing::HandlerRig;

// The notices after the setup's, without the "{...}" replies' tails.
std::vector<std::string> NoticesAfter(const HandlerRig& rig, std::size_t before) {
  const std::vector<std::string> all = rig.Notices();
  return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
}

// Who is ignored by the calls made, lowered: each ignore or unignore asked
// for took effect (the fake's members all answer).
std::set<std::string> IgnoredNow(const HandlerRig& rig) {
  std::set<std::string> ignored;
  for (const std::string& call : rig.host.Calls()) {
    if (call.starts_with("ignore:")) ignored.insert(LowerText(call.substr(7)));
    if (call.starts_with("unignore:")) ignored.erase(LowerText(call.substr(9)));
  }
  return ignored;
}

struct UndoCase {
  const char* title;
  std::function<void(HandlerRig&)> change;
  std::vector<std::string> notices;  // of the "!undo"
  std::function<void(HandlerRig&)> check;
  const char* undo = "!undo";
};

TEST(Undo, TakesBackEachKindOfChange) {
  const UndoCase cases[] = {
      {"an ignore by command", [](HandlerRig& r) { r.Say("Owner", "!x bob"); },
       {"Undone: User [ Bob ] unignored"},
       [](HandlerRig& r) { EXPECT_EQ(r.host.Calls().back(), "unignore:Bob"); }},
      {"a word added", [](HandlerRig& r) { r.Say("Owner", "!wxadd noob"); },
       {"Undone: Word [ noob ] off word-x"},
       [](HandlerRig& r) {
         EXPECT_TRUE(r.state.wordList.empty());
         EXPECT_EQ(r.files.files[r.paths.word], "");
       }},
      {"words removed go back where they stood",
       [](HandlerRig& r) {
         r.state.wordList = {"noob", "lol", "noobs"};
         r.Say("Owner", "!wxrem NOOB");
       },
       {"Undone: Word [ noob ] back on word-x, Word [ noobs ] back on word-x"},
       [](HandlerRig& r) { EXPECT_EQ(r.state.wordList, (StringList{"noob", "lol", "noobs"})); }},
      {"a name put on permi-x: off it, and unignored", [](HandlerRig& r) { r.Say("Owner", "!px bob"); },
       {"Undone: User [ Bob ] off permi-x, User [ Bob ] unignored"},
       [](HandlerRig& r) {
         EXPECT_TRUE(r.state.permiList.empty());
         EXPECT_EQ(r.host.Calls().back(), "unignore:Bob");
       }},
      {"a timed name taken off: back with its end",
       [](HandlerRig& r) {
         r.Say("Owner", "!pxfor 1d bob");
         r.Say("Owner", "!unpx bob");
       },
       {"Undone: User [ Bob ] back on permi-x until 2024-05-02 20:16"},
       [](HandlerRig& r) {
         EXPECT_EQ(r.state.permiList, StringList{"Bob"});
         EXPECT_EQ(r.files.files[r.userFolder + "\\permi-ends.txt"], "Bob\t2024-05-02 20:16\r\n");
       }},
      {"a catch", [](HandlerRig& r) {
         r.state.wordList = {"noob"};
         r.state.wordxEnabled = true;
         r.Say("Bob", "noob");
       },
       {"Undone: User [ Bob ] unignored"},
       [](HandlerRig& r) {
         EXPECT_EQ(r.LogLines().back(),
                   "2024-05-01 20:15:07\tLobby\tundo\tBob\tUser [ Bob ] unignored (word-catch)");
       },
       "!undo bob"},
      {"a flood catch: its lift goes too", [](HandlerRig& r) {
         r.Say("Owner", "!flood 2 10 10");
         r.Say("Bob", "a");
         r.Say("Bob", "b");
       },
       {"Undone: User [ Bob ] unignored"},
       [](HandlerRig& r) { EXPECT_FALSE(r.timed.IsLifting("Bob")); },
       "!undo Bob "},
      {"a catch, by a bare undo: not the owner's, so not taken back",
       [](HandlerRig& r) {
         r.state.wordList = {"noob"};
         r.state.wordxEnabled = true;
         r.Say("Bob", "noob");
       },
       {"Nothing of yours to undo; !undo Bob takes back the catch of User [ Bob ]"},
       [](HandlerRig& r) { EXPECT_EQ(r.host.Calls().back(), "ignore:Bob"); }},
      {"a trailing blank is the bare undo", [](HandlerRig& r) { r.Say("Owner", "!wxadd noob"); },
       {"Undone: Word [ noob ] off word-x"}, [](HandlerRig&) {}, "!undo  "},
      {"a second copy of a permanent name, undone: it stays for good",
       [](HandlerRig& r) {
         r.Say("Owner", "!px bob");
         r.Say("Owner", "!pxfor 1h bob");
       },
       {"Undone: User [ Bob ] off permi-x, User [ Bob ] unignored"},
       [](HandlerRig& r) {
         EXPECT_EQ(r.state.permiList, StringList{"Bob"});
         EXPECT_FALSE(r.timed.PermiEnd("Bob").has_value());
       }},
      {"a permanent copy of a timed name, undone: its end comes back",
       [](HandlerRig& r) {
         r.Say("Owner", "!pxfor 1h bob");
         r.Say("Owner", "!px bob");
       },
       {"Undone: User [ Bob ] off permi-x, User [ Bob ] unignored"},
       [](HandlerRig& r) {
         EXPECT_EQ(r.state.permiList, StringList{"Bob"});
         EXPECT_EQ(r.files.files[r.userFolder + "\\permi-ends.txt"], "Bob\t2024-05-01 21:16\r\n");
       }},
      {"an allowed word and a trusted member",
       [](HandlerRig& r) {
         r.Say("Owner", "!wxallow assist*");
         r.Say("Owner", "!trust Al");
       },
       {"Undone: User [ Al ] no longer trusted"},
       [](HandlerRig& r) {
         EXPECT_TRUE(r.state.trustedNames.empty());
         EXPECT_EQ(r.state.allowedWords, StringList{"assist*"});
       }},
      {"a change in the Lists window",
       [](HandlerRig& r) {
         ListEditor({r.state, r.settings, r.lists, r.host, r.log, r.timed, r.handler.Undo()})
             .AddWord("zzz");
       },
       {"Undone: Word [ zzz ] off word-x"},
       [](HandlerRig& r) { EXPECT_TRUE(r.state.wordList.empty()); }},
      {"an end changed in the Lists window: the end it had comes back",
       [](HandlerRig& r) {
         r.Say("Owner", "!pxfor 1d bob");
         ListEditor({r.state, r.settings, r.lists, r.host, r.log, r.timed, r.handler.Undo()})
             .AddPermi("Bob", 0);
       },
       {"Undone: User [ Bob ] on permi-x until 2024-05-02 20:16 again"},
       [](HandlerRig& r) {
         EXPECT_EQ(r.state.permiList, StringList{"Bob"});
         EXPECT_EQ(r.files.files[r.userFolder + "\\permi-ends.txt"], "Bob\t2024-05-02 20:16\r\n");
       }},
      {"nothing", [](HandlerRig&) {}, {"Nothing to undo"}, [](HandlerRig&) {}},
  };
  for (const UndoCase& c : cases) {
    SCOPED_TRACE(c.title);
    HandlerRig rig;
    rig.host.members = {"Owner", "Bob", "Al"};
    c.change(rig);
    const std::size_t before = rig.Notices().size();
    rig.Say("Owner", c.undo);
    EXPECT_EQ(NoticesAfter(rig, before), c.notices);
    c.check(rig);
  }
}

TEST(Undo, StepsBackTenChangesAtMostWithinTenMinutesInThisRoom) {
  HandlerRig rig;
  for (int i = 1; i <= 12; ++i) rig.Say("Owner", "!wxadd w" + std::to_string(i));
  const std::size_t before = rig.Notices().size();
  for (int i = 0; i < 11; ++i) rig.Say("Owner", "!undo");
  const std::vector<std::string> notices = NoticesAfter(rig, before);
  EXPECT_EQ(notices.front(), "Undone: Word [ w12 ] off word-x");
  EXPECT_EQ(notices[9], "Undone: Word [ w3 ] off word-x");
  EXPECT_EQ(notices[10], "Nothing to undo");
  EXPECT_EQ(rig.state.wordList, (StringList{"w1", "w2"}));

  // Ten minutes to the second, and no longer.
  HandlerRig edge;
  edge.Say("Owner", "!wxadd a");
  edge.Say("Owner", "!wxadd b");
  edge.host.now += 600;
  edge.Say("Owner", "!undo");
  edge.host.now += 0.5;
  edge.Say("Owner", "!undo");
  const std::vector<std::string> late = edge.Notices();
  EXPECT_EQ(std::vector<std::string>(late.end() - 2, late.end()),
            (std::vector<std::string>{"Undone: Word [ b ] off word-x", "Nothing to undo"}));

  // Another room's change is not this room's.
  HandlerRig rooms;
  rooms.Say("Owner", "!wxadd a");
  rooms.room = 0x600;
  rooms.Say("Owner", "!undo");
  EXPECT_EQ(rooms.Notices().back(), "Nothing to undo");
}

TEST(Undo, SaysSoOfAChangeThatCanNoLongerBeUndoneAndTakesTheOneBefore) {
  HandlerRig rig;
  rig.host.members = {"Owner", "Bob"};
  rig.Say("Owner", "!wxadd noob");
  rig.Say("Owner", "!x bob");
  rig.host.members = {"Owner"};  // Bob left
  const std::size_t before = rig.Notices().size();
  rig.Say("Owner", "!undo");
  EXPECT_EQ(NoticesAfter(rig, before),
            (std::vector<std::string>{"Cannot undo: User [ Bob ] is not in the room",
                                      "Undone: Word [ noob ] off word-x"}));
  // A member's "!undo" does nothing.
  rig.Say("Owner", "!wxadd lol");
  rig.Say("Bob", "!undo");
  EXPECT_EQ(rig.state.wordList, StringList{"lol"});
}

// The fault this guards against: the owner "!x"-ed Bobby by mistake, Zed
// got himself caught, and the owner's "!undo" unignored Zed.
TEST(Undo, TheOwnersUndoTakesBackHisOwnChangeNotACatchSince) {
  HandlerRig rig(true, true);
  rig.host.members = {"Owner", "Bobby", "Zed"};
  rig.state.wordList = {"spam"};
  rig.state.wordxEnabled = true;
  rig.Say("Owner", "!x bobby");
  rig.Say("Zed", "spam");
  rig.Say("Owner", "!undo");
  EXPECT_EQ(rig.Notices().back(), "Undone #1: User [ Bobby ] unignored");
  EXPECT_EQ(rig.host.Calls().back(), "unignore:Bobby");
  EXPECT_EQ(IgnoredNow(rig), (std::set<std::string>{"zed"}));
  // Then nothing of his is left, and the notice says how to take the catch.
  rig.Say("Owner", "!undo");
  EXPECT_EQ(rig.Notices().back(),
            "Nothing of yours to undo; !undo 2 takes back the catch of User [ Zed ]");
}

struct ByNameOrCase {
  const char* title;
  const char* undo;
  std::vector<std::string> notices;
  std::set<std::string> ignoredAfter;
};

// Bob (#1) and Al (#2) caught by word-x, then Bob again by the flood guard
// (#3): "!undo NAME" takes that member's last change, "!undo N" case N.
TEST(Undo, ByNameTakesThatMembersLastChangeAndByNumberThatCase) {
  const ByNameOrCase cases[] = {
      {"a name: his last change", "!undo BOB", {"Undone #4: User [ Bob ] unignored"}, {"al"}},
      {"a name only as screen names compare", "!undo bo",
       {"Nothing to undo for User [ bo ]"}, {"al", "bob"}},
      {"a number", "!undo 2", {"Undone #2: User [ Al ] unignored"}, {"bob"}},
      {"a number with its mark", "!undo #2", {"Undone #2: User [ Al ] unignored"}, {"bob"}},
      {"a number no change has",
       "!undo 9",
       {"Cannot undo #9: no change of this room's last 10 minutes has that number"},
       {"al", "bob"}},
  };
  for (const ByNameOrCase& c : cases) {
    SCOPED_TRACE(c.title);
    HandlerRig rig(true, true);
    rig.host.members = {"Owner", "Bob", "Al"};
    rig.state.wordList = {"spam"};
    rig.state.wordxEnabled = true;
    rig.Say("Bob", "spam");
    rig.Say("Al", "spam");
    rig.Say("Owner", "!unx bob");  // #3, no change "!undo" takes back
    rig.Say("Owner", "!flood 2 10 10");
    rig.host.now += 1;
    rig.Say("Bob", "a");
    rig.Say("Bob", "b");  // #4
    ASSERT_EQ(rig.Notices().back(), "User [ Bob ] ignored for flooding ( 2 lines in 10 s ) #4");
    const std::size_t before = rig.Notices().size();
    rig.Say("Owner", c.undo);
    EXPECT_EQ(NoticesAfter(rig, before), c.notices);
    EXPECT_EQ(IgnoredNow(rig), c.ignoredAfter);
  }
}

// An unignore that did not happen is never said to have: the room hears
// what was and was not taken back, the lift stays to unignore him, the
// change stays for another "!undo", and the log has no undo line for it.
TEST(Undo, AnUnignoreThatFailedIsToldKeptAndNotLoggedAsUndone) {
  for (const char* failure : {"box", "window"}) {
    SCOPED_TRACE(failure);
    HandlerRig rig(true, true);
    rig.host.members = {"Owner", "Bob"};
    rig.Say("Owner", "!flood 2 10 10");
    rig.Say("Bob", "a");
    rig.Say("Bob", "b");  // #1
    (std::string(failure) == "box" ? rig.host.boxStuck : rig.host.windowNeverOpens).insert("Bob");
    rig.Say("Owner", "!undo bob");
    EXPECT_EQ(rig.Notices().back(),
              std::string("Not undone #1: User [ Bob ] is still ignored (") +
                  (std::string(failure) == "box" ? "box unchanged" : "no member window") + ")");
    EXPECT_TRUE(rig.timed.IsLifting("Bob"));
    for (const std::string& line : rig.LogLines()) EXPECT_EQ(line.find("\tundo\t"), std::string::npos) << line;
    // Once his window answers again, the same change is taken back.
    rig.host.boxStuck.clear();
    rig.host.windowNeverOpens.clear();
    rig.Say("Owner", "!undo 1");
    EXPECT_EQ(rig.Notices().back(), "Undone #1: User [ Bob ] unignored");
    EXPECT_FALSE(rig.timed.IsLifting("Bob"));
    EXPECT_EQ(rig.LogLines().back(),
              "2024-05-01 20:15:07\tLobby\tundo\tBob\tUser [ Bob ] unignored (flood-catch #1)\t#3");
  }
}

// "!px" both ignores and lists: the list part taken back, the ignore that
// failed said so, in one notice.
TEST(Undo, APartTakenBackAndAPartNotAreBothSaid) {
  HandlerRig rig(true, true);
  rig.host.members = {"Owner", "Bob"};
  rig.Say("Owner", "!px bob");
  rig.host.boxStuck.insert("Bob");
  rig.Say("Owner", "!undo");
  EXPECT_EQ(rig.Notices().back(),
            "Undone #1: User [ Bob ] off permi-x; not undone: User [ Bob ] is still ignored (box "
            "unchanged)");
  EXPECT_TRUE(rig.state.permiList.empty());
  rig.host.boxStuck.clear();
  rig.Say("Owner", "!undo");
  EXPECT_EQ(rig.Notices().back(), "Undone #1: User [ Bob ] unignored");
}

}  // namespace
}  // namespace vornic
