/*
 * Runs the owner-name readings and the keyword senders against a fake window system, checking both
 * the results and the calls it recorded. The owner tests put captions on MDI children and compare
 * the strict reading, which gives an empty string when in doubt, with the lenient one, which falls
 * back to "N/A". The keyword tests compare the fake's log with the shared walks, or look at the
 * text left in the keyword box.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fake_window_system.h"
#include "host/keyword.h"
#include "host/owner_identity.h"
#include "message_sequences.h"

namespace vornic::testing {
namespace {

struct OwnerCase {
  const char* name;
  std::vector<std::string> captions;  // MDI children, front to back
  std::string strict;                 // OwnerScreenName
  std::string lenient;                // OwnerScreenNameOrNA
};

TEST(HostOwnerIdentity, TheTwoReadingsDiffer) {
  const std::string longName = std::string(200, 'n');
  // The lenient name starts at the tenth character, where it stands after a leading "Welcome, ",
  // and ends before the bang. "Hi Welcome, Owner!" therefore gives "e, Owner". The accented row
  // gives the same, so characters are counted and not UTF-8 bytes.
  const OwnerCase cases[] = {
      {"plain", {"Lobby", "Welcome, Owner!"}, "Owner", "Owner"},
      {"name with spaces", {"Welcome, Jo Ann Smith!"}, "Jo Ann Smith", "Jo Ann Smith"},
      {"no welcome window", {"Lobby"}, "", "N/A"},
      {"no MDI children", {}, "", "N/A"},
      {"lower-case welcome", {"welcome, Owner!"}, "", "Owner"},
      {"lower-case first, real one later", {"welcome, Other!", "Welcome, Owner!"}, "Owner", "Other"},
      {"welcome in the middle", {"Hi Welcome, Owner!"}, "", "e, Owner"},
      // Windows that name different members name nobody; the same member
      // named twice is still the owner.
      {"two welcome windows", {"Welcome, Front!", "Welcome, Back!"}, "", "Front"},
      {"two agreeing welcome windows", {"Welcome, Owner! Mail", "Welcome, Owner!"}, "Owner", "Owner"},
      {"empty name", {"Welcome, !"}, "", "N/A"},
      {"no bang, then a real one", {"Welcome, Nobody", "Welcome, Owner!"}, "Owner", "N/A"},
      {"no bang only", {"Welcome, Nobody"}, "", "N/A"},
      {"bang inside the name", {"Welcome, Bo!b!"}, "Bo", "Bo"},
      {"bang past 200 characters", {"Welcome, " + longName + "!"}, longName, "N/A"},
      {"accented name", {"Welcome, Éva!"}, "Éva", "Éva"},
      {"accented text before welcome", {"ÉÉ Welcome, Owner!"}, "", "e, Owner"},
  };
  for (const OwnerCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeWindowSystem fake;
    const AolWindows aol = BuildAol(fake);
    for (const std::string& caption : c.captions) AddMdiChild(fake, aol, caption);
    EXPECT_EQ(OwnerScreenName(fake), c.strict);
    // This has to stand between the two readings: the log adds up, and the lenient reading may
    // pump.
    EXPECT_EQ(fake.Count(Call::PumpEvents), 0);
    EXPECT_EQ(OwnerScreenNameOrNA(fake), c.lenient);
  }
}

TEST(HostOwnerIdentity, NoAolClient) {
  FakeWindowSystem fake;
  EXPECT_EQ(OwnerScreenName(fake), "");
  EXPECT_EQ(OwnerScreenNameOrNA(fake), "N/A");
}

TEST(HostOwnerIdentity, LenientReadingPumpsBetweenWindowsAndReads200Characters) {
  FakeWindowSystem fake;
  const AolWindows aol = BuildAol(fake);
  AddMdiChild(fake, aol, "Lobby");
  const WindowHandle welcome = AddMdiChild(fake, aol, "Welcome, Owner!");
  EXPECT_EQ(OwnerScreenNameOrNA(fake), "Owner");
  EXPECT_EQ(fake.Count(Call::PumpEvents), 1);
  // 201 is a buffer for 200 characters, as Windows counts the terminating null.
  const WindowCall read{Call::ReadCaption, welcome, Role::MdiChild, 201};
  EXPECT_EQ(std::count(fake.Log().begin(), fake.Log().end(), read), 1);
}

// A member can name a chat room "Welcome, Eve!" and invite the owner, or
// make him open any window so captioned.
TEST(HostOwnerIdentity, ARoomIsNeverTheWelcomeWindowAndWindowsThatDisagreeNameNobody) {
  AolClient client("Welcome, Owner!", "Lobby");
  auto& [fake, aol, room, members] = client;
  const ChatRoomWindows trap = AddChatRoom(fake, aol, "Welcome, Eve!");
  fake.BringToFront(trap.window);
  EXPECT_EQ(OwnerScreenName(fake), "Owner");
  // The room is left out before captions are compared, so it does not count as a dispute either.
  EXPECT_TRUE(ReadOwner(fake).disputes.empty());
  EXPECT_EQ(OwnerScreenNameOrNA(fake), "Owner");

  // A plain MDI child, unlike the room, does count. Its name ends at the first bang, so it reads
  // as "Eve" despite the text behind it.
  const WindowHandle page = AddMdiChild(fake, aol, "Welcome, Eve! - News");
  fake.BringToFront(page);
  const OwnerReading disputed = ReadOwner(fake);
  EXPECT_EQ(disputed.name, "");
  EXPECT_EQ(disputed.disputes,
            (std::vector<std::string>{"Welcome, Eve! - News", "Welcome, Owner!"}));

  // With the page gone the name is back at once, so a dispute leaves no lasting state.
  fake.Remove(page);
  EXPECT_EQ(ReadOwner(fake).name, "Owner");
  EXPECT_TRUE(ReadOwner(fake).disputes.empty());
}

TEST(HostKeyword, OpenKeywordTypesTextSpaceAndReturnIntoTheKeywordBox) {
  FakeWindowSystem fake;
  BuildAol(fake);  // each role is one window
  fake.ClearLog();
  EnterPrivateRoom(fake, "");
  // An empty room name leaves the bare address prefix. The whole log is compared, so any call
  // beyond the lookup and the typing fails.
  EXPECT_THAT(fake.Log(), ElementsAreSequence(kFindKeywordBox + TypeKeywordWalk("aol://2719:2-2-")));
}

TEST(HostKeyword, PrivateRoomAddressIsNotEncoded) {
  FakeWindowSystem fake;
  const AolWindows aol = BuildAol(fake);
  EnterPrivateRoom(fake, "My Room & Co");
  EXPECT_EQ(fake.Window(aol.keywordBox).caption, "aol://2719:2-2-My Room & Co");
}

TEST(HostKeyword, NoKeywordBoxSendsToNoWindow) {
  FakeWindowSystem fake;
  // No client was built, so the lookup finds no box and the text goes to window 0.
  OpenKeyword(fake, "help");
  // The keyword reached no box, so no space and Enter follow it.
  EXPECT_THAT(fake.Sent(),
              ElementsAreSequence({Sent{Role::None, Call::SetText, Text{"help"}}.At(0)}));
}

}  // namespace
}  // namespace vornic::testing
