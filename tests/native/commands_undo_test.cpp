// "!undo": each kind of change taken back, in this room, ten steps back at
// most, within ten minutes, and a change that can no longer be undone said
// so and passed over.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "commands/list_editor.h"
#include "fakes/handler_rig.h"

namespace vornic {
namespace {

using testing::HandlerRig;

// The notices after the setup's, without the "{...}" replies' tails.
std::vector<std::string> NoticesAfter(const HandlerRig& rig, std::size_t before) {
  const std::vector<std::string> all = rig.Notices();
  return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
}

struct UndoCase {
  const char* title;
  std::function<void(HandlerRig&)> change;
  std::vector<std::string> notices;  // of the "!undo"
  std::function<void(HandlerRig&)> check;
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
       }},
      {"a flood catch: its lift goes too", [](HandlerRig& r) {
         r.Say("Owner", "!flood 2 10 10");
         r.Say("Bob", "a");
         r.Say("Bob", "b");
       },
       {"Undone: User [ Bob ] unignored"},
       [](HandlerRig& r) { EXPECT_FALSE(r.timed.IsLifting("Bob")); }},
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
      {"nothing", [](HandlerRig&) {}, {"Nothing to undo"}, [](HandlerRig&) {}},
  };
  for (const UndoCase& c : cases) {
    SCOPED_TRACE(c.title);
    HandlerRig rig;
    rig.host.members = {"Owner", "Bob", "Al"};
    c.change(rig);
    const std::size_t before = rig.Notices().size();
    rig.Say("Owner", "!undo");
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

}  // namespace
}  // namespace vornic
