#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_window_system.h"
#include "app/aol_host.h"
#include "app/owner_warning.h"
#include "message_sequences.h"

namespace vornic::testing {
namespace {

TEST(HostAolHost, ForwardsToTheWindowOperations) {
  AolClient client;
  auto& [fake, aol, room, members] = client;
  members.Add("Bobby");
  OwnerBoxWatch boxWatch(fake);
  AolHost concrete(fake, boxWatch);
  ChatHost& host = concrete;

  std::vector<std::string> sent;
  fake.onEnter = [&](WindowHandle, const std::string& text) { sent.push_back(text); };
  EXPECT_TRUE(host.PostChatLine(kFrontRoom, "hi"));
  EXPECT_EQ(sent, std::vector<std::string>{"hi"});
  EXPECT_THAT(fake.Sent(), ElementsAreSequence(PostChatLineWalk("hi")));
  EXPECT_EQ(host.OwnerScreenName(), "Owner");
  fake.ClearLog();
  host.EnterPrivateRoom("den");
  EXPECT_EQ(fake.Window(aol.keywordBox).caption, "aol://2719:2-2-den");
  EXPECT_THAT(fake.Sent(), ElementsAreSequence(TypeKeywordWalk("aol://2719:2-2-den")));

  fake.timeOfDay = 100.3;
  host.WaitSeconds(1);
  EXPECT_NEAR(fake.timeOfDay, 101.0, 1e-9);

  std::string name = "bob";
  fake.ClearLog();
  EXPECT_EQ(host.IgnoreRoomMember(room.window, name, NameMatch::Contains), IgnoreOutcome::Done);
  EXPECT_EQ(name, "Bobby");
  EXPECT_TRUE(members.IsIgnored("Bobby"));
  EXPECT_THAT(fake.Sent(), ElementsAreSequence(IgnoreMemberWalk(0, 1)));
  fake.ClearLog();
  EXPECT_EQ(host.UnignoreRoomMember(kFrontRoom, name, NameMatch::Contains), IgnoreOutcome::Done);
  EXPECT_FALSE(members.IsIgnored("Bobby"));
  EXPECT_THAT(fake.Sent(), ElementsAreSequence(IgnoreMemberWalk(0, 1)));
  EXPECT_EQ(fake.openedProcesses, 2);
  EXPECT_EQ(fake.closedProcesses, 2);
}

// The bar's "!" hears of welcome windows that disagree each time the owner
// is asked for, and hears again when they agree.
TEST(HostAolHost, TellsWhenWelcomeWindowsDisagreeAndWhenThatEnds) {
  AolClient client("Welcome, Owner!", "Lobby");
  std::vector<std::string> warnings;
  OwnerBoxWatch boxWatch(client.fake);
  AolHost host(client.fake, boxWatch, [&](const std::vector<std::string>& disputes) {
    warnings.push_back(OwnerDisputeWarning(disputes));
  });
  EXPECT_EQ(host.OwnerScreenName(), "Owner");
  const WindowHandle page = AddMdiChild(client.fake, client.aol, "Welcome, Eve! - News");
  EXPECT_EQ(host.OwnerScreenName(), "");
  client.fake.Remove(page);
  EXPECT_EQ(host.OwnerScreenName(), "Owner");
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "",
                          "Owner commands are refused: these windows each claim to be the AOL "
                          "client's welcome window, naming different members: \"Welcome, Owner!\" "
                          "\"Welcome, Eve! - News\". Close the ones that are not the client's own.",
                          "",
                      }));
}

TEST(HostAolHost, MemoryNamesAreDecodedFromTheAnsiCodePage) {
  AolClient client;
  client.members.Add("\xC9ric \x80");  // "Éric €" in Windows-1252
  OwnerBoxWatch boxWatch(client.fake);
  AolHost host(client.fake, boxWatch);
  std::string name = "éRIC";
  host.IgnoreRoomMember(kFrontRoom, name, NameMatch::Contains);
  EXPECT_EQ(name, "Éric €");
}

}  // namespace
}  // namespace vornic::testing
