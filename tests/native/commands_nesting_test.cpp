// Lines handled inside another line's waits run to their end first, and a
// pass over a list survives the list changing under it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/handler_rig.h"

namespace vornic {
namespace {

using testing::HandlerRig;

TEST(Nesting, LineInsidePrivateRoomWaitRunsFirst) {
  HandlerRig rig;
  rig.settings.values["handle"] = "new user";
  rig.host.onWait = [&] { rig.Say("Owner", "!handle?"); };
  rig.Say("Owner", "!pr lounge");
  EXPECT_EQ(rig.Notices(),
            (std::vector<std::string>{"Current Handle : [ new user ]",
                                      "[ new user ] has arrived in ( lounge )"}));
}

TEST(Nesting, LineInsidePasswordBoxRunsFirst) {
  HandlerRig rig;
  rig.password.stored = "pw";
  rig.password.typed = "pw";
  rig.password.whileOpen = [&] { rig.Say("Owner", "!wxon"); };
  rig.Say("Owner", "!handle Marlock");
  EXPECT_EQ(rig.Notices(), (std::vector<std::string>{
                               "Word-x is now [ on ]",
                               "New handle [ Marlock ] set"}));
  EXPECT_TRUE(rig.state.wordxEnabled);
}

TEST(Nesting, RemovalPassMissesNoEntryWhenANestedLineShortensTheList) {
  HandlerRig rig;
  rig.state.wordList = {"a", "bob1", "bob2"};
  // While the first removal is announced, another line takes "a" off,
  // moving "bob2" to where the pass has already been.
  rig.host.onPost = [&] { rig.Say("Owner", "!wxrem a"); };
  rig.Say("Owner", "!wxrem bob");
  EXPECT_TRUE(rig.state.wordList.empty());
  EXPECT_EQ(rig.Notices(), (std::vector<std::string>{
                               "Word [ bob ] removed from word-x list",
                               "Word [ a ] removed from word-x list",
                               "Word [ bob ] removed from word-x list"}));
  EXPECT_EQ(rig.files.files[rig.paths.word], "");
}

TEST(Nesting, RemovalPassTakesEntriesAddedMeanwhile) {
  HandlerRig rig;
  rig.state.wordList = {"bob1", "x"};
  rig.host.onPost = [&] { rig.Say("Owner", "!wxadd bob9"); };
  rig.Say("Owner", "!wxrem bob");
  EXPECT_EQ(rig.state.wordList, StringList{"x"});
  EXPECT_EQ(rig.files.files[rig.paths.word], "x\r\n");
}

TEST(Nesting, CatchStopsAtTheListsCurrentEnd) {
  HandlerRig rig;
  rig.state.permiList = {"Bobby", "Bobby", "Bobby"};
  // While the first catch ignores Bobby, the owner clears the list.
  rig.host.onIgnore = [&] { rig.Say("Owner", "!unpx bobby"); };
  rig.Say("Bobby", "hi");
  EXPECT_TRUE(rig.state.permiList.empty());
  EXPECT_EQ(rig.host.Calls(),
            (std::vector<std::string>{"ignore:Bobby", "unignore:bobby"}));
  // Three removal notices from the nested line, then the one catch reply.
  ASSERT_EQ(rig.Notices().size(), 4u);
  EXPECT_EQ(rig.Notices()[3].rfind("User [ Bobby ] ", 0), 0u);
}

TEST(Nesting, SenderReplacedByTheCatchServesTheRestOfTheLine) {
  HandlerRig rig;
  rig.state.wordxEnabled = true;
  rig.state.permiList = {"bob"};
  rig.state.wordList = {"noob"};
  rig.host.members = {"Bobby"};
  // The catch ignores "bob", which the room list completes to "Bobby";
  // the word-x catch then names the member found.
  rig.Say("bob", "noob");
  const std::vector<std::string> notices = rig.Notices();
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[1], "User [ Bobby ] caught by word-x for saying ( noob )");
  EXPECT_EQ(rig.host.Calls(),
            (std::vector<std::string>{"ignore:bob", "ignore:Bobby"}));
}

}  // namespace
}  // namespace vornic
