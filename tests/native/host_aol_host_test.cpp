#include <gtest/gtest.h>

#include "fake_window_system.h"
#include "app/aol_host.h"
#include "message_sequences.h"

namespace vornic::testing {
namespace {

TEST(HostAolHost, ForwardsToTheWindowOperations) {
  AolClient client;
  auto& [fake, aol, room, members] = client;
  members.Add("Bobby");
  AolHost concrete(fake);
  ChatHost& host = concrete;

  host.PostChatLine("hi");
  EXPECT_EQ(fake.Window(room.input).caption, "hi");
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
  host.IgnoreRoomMember(name);
  EXPECT_EQ(name, "Bobby");
  EXPECT_TRUE(members.IsIgnored("Bobby"));
  EXPECT_THAT(fake.Sent(), ElementsAreSequence(IgnoreMemberWalk(0, 1)));
  fake.ClearLog();
  host.UnignoreRoomMember(name);
  EXPECT_FALSE(members.IsIgnored("Bobby"));
  EXPECT_THAT(fake.Sent(), ElementsAreSequence(IgnoreMemberWalk(0, 1)));
  EXPECT_EQ(fake.openedProcesses, 2);
  EXPECT_EQ(fake.closedProcesses, 2);
}

TEST(HostAolHost, MemoryNamesAreDecodedFromTheAnsiCodePage) {
  AolClient client;
  client.members.Add("\xC9ric \x80");  // "Éric €" in Windows-1252
  AolHost host(client.fake);
  std::string name = "éRIC";
  host.IgnoreRoomMember(name);
  EXPECT_EQ(name, "Éric €");
}

}  // namespace
}  // namespace vornic::testing
