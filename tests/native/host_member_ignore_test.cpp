#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "fake_window_system.h"
#include "fakes/recording_chat_host.h"
#include "host/member_ignore.h"

namespace vornic::testing {
namespace {

std::string Num(std::uint64_t value) { return std::to_string(value); }

// An AOL client with a chat room, a welcome window and room members.
struct IgnoreRig {
  explicit IgnoreRig(const std::string& welcomeCaption = "Welcome, Owner!") {
    aol = BuildAol(fake);
    if (!welcomeCaption.empty()) AddMdiChild(fake, aol, welcomeCaption);
    room = AddChatRoom(fake, aol, "Town Square");
    members.emplace(fake, aol, room);
  }
  // Member windows still open.
  int OpenMemberWindows() {
    int open = 0;
    for (WindowHandle window : members->opened) open += fake.Exists(window) ? 1 : 0;
    return open;
  }
  void ExpectProcessClosedOnce() {
    EXPECT_EQ(fake.openedProcesses, 1);
    EXPECT_EQ(fake.closedProcesses, 1);
    EXPECT_EQ(fake.badCloses, 0);
    EXPECT_TRUE(fake.openProcesses.empty());
  }

  FakeWindowSystem fake;
  AolWindows aol;
  ChatRoomWindows room;
  std::optional<FakeRoomMembers> members;
};

struct Entry {
  std::string bytes;
  bool zeroEnded;
  std::optional<std::intptr_t> unreadableItem;  // item data with no record behind it
};
Entry Named(const std::string& bytes) { return {bytes, true, std::nullopt}; }
Entry NoZero(const std::string& bytes) { return {bytes, false, std::nullopt}; }
Entry Unreadable(std::intptr_t itemData) { return {"", true, itemData}; }

struct IgnoreCase {
  const char* name;
  std::string welcome;
  std::vector<Entry> entries;
  std::string wanted;
  int taken;  // -1: none
  std::string handedBack;
};

const IgnoreCase kIgnoreCases[] = {
    {"fragment takes the first containing entry", "Welcome, Owner!",
     {Named("Alice"), Named("Carl"), Named("Bobby"), Named("Dan"), Named("Eve"), Named("Bob")}, "bob", 2, "Bobby"},
    {"capitals", "Welcome, Owner!", {Named("alice"), Named("john doe")}, "JOHN", 1, "john doe"},
    {"name contained in the owner's", "Welcome, Bob Owner!", {Named("Bobby"), Named("Rob")}, "bob", -1, "bob"},
    // A hand-back never yields the owner's own name, in any case.
    {"owner's full name, last entry bears it", "Welcome, Bobby!", {Named("Bob Jr"), Named("Bobby")},
     "BOBBY", -1, "BOBBY"},
    {"owner's name in other case on the last entry", "Welcome, Kay Owner!",
     {Named("Zed Zulu"), Named("Kay"), Named("kay owner")}, "Kay", -1, "Kay"},
    {"name in the owner's, last entry another member's", "Welcome, Bob Owner!",
     {Named("Rob"), Named("Bobby")}, "bob", -1, "Bobby"},
    {"empty name takes the last entry's name", "Welcome, Owner!", {Named("Alice"), Named("Zed")}, "", -1,
     "Zed"},
    {"no welcome window: n/a fragments take nothing", "", {Named("Nancy")}, "n", -1, "Nancy"},
    {"no welcome window: other names match", "", {Named("Tommy")}, "tom", 0, "Tommy"},
    {"20 bytes without a zero", "Welcome, Owner!", {NoZero("ABCDEFGHIJKLMNOPQRSTUVWX")}, "qrst",
     0, "ABCDEFGHIJKLMNOPQRST"},
    {"empty list", "Welcome, Owner!", {}, "bob", -1, "bob"},
    {"no entry contains the name", "Welcome, Owner!", {Named("Alice"), Named("Carl")}, "zed", -1, "zed"},
    {"member gone (item data -1)", "Welcome, Owner!", {Unreadable(-1)}, "bob", -1, "bob"},
    {"unreadable records", "Welcome, Owner!", {Named("Bob"), Unreadable(0x30000000)}, "b", 0, "Bob"},
    {"unreadable last entry keeps the name", "Welcome, Owner!",
     {Named("Alice"), Unreadable(0x30000000)}, "zed", -1, "zed"},
};

TEST(HostMemberIgnore, EdgeCases) {
  for (const IgnoreCase& c : kIgnoreCases) {
    SCOPED_TRACE(c.name);
    IgnoreRig rig(c.welcome);
    for (const Entry& entry : c.entries) {
      if (entry.unreadableItem) {
        rig.members->AddUnreadable(*entry.unreadableItem);
      } else {
        rig.members->Add(entry.bytes, entry.zeroEnded);
      }
    }
    const double start = rig.fake.monotonic;
    std::string name = c.wanted;
    const bool taken = IgnoreRoomMember(rig.fake, name);

    EXPECT_EQ(taken, c.taken >= 0);
    EXPECT_EQ(name, c.handedBack);
    const std::vector<std::string> selects = rig.fake.CallsNamed({"ListSelect", "DoubleClick"});
    if (c.taken < 0) {
      EXPECT_TRUE(selects.empty());
    } else {
      const std::vector<std::string> expected = {
          "ListSelect " + Num(rig.room.list) + " " + Num(static_cast<std::uint64_t>(c.taken)),
          "DoubleClick " + Num(rig.room.list)};
      EXPECT_EQ(selects, expected);
      EXPECT_TRUE(rig.members->IsIgnored(c.entries[static_cast<std::size_t>(c.taken)].bytes));
    }
    EXPECT_EQ(rig.OpenMemberWindows(), 0);
    EXPECT_GE(rig.fake.monotonic - start, 0.3 - 1e-9);  // the pause at the end
    rig.ExpectProcessClosedOnce();
  }
}

// The handler's tests complete names with RecordingChatHost; over every
// room of readable, zero-ended names above it must take and hand back
// exactly as the real ignore does.
TEST(HostMemberIgnore, TheHandlersRecordingHostFollowsTheSameRule) {
  int compared = 0;
  for (const IgnoreCase& c : kIgnoreCases) {
    bool plainNames = true;
    for (const Entry& entry : c.entries) plainNames &= !entry.unreadableItem && entry.zeroEnded;
    if (!plainNames) continue;
    SCOPED_TRACE(c.name);
    RecordingChatHost host;
    const std::string welcome = "Welcome, ";
    host.owner = c.welcome.empty() ? "" : c.welcome.substr(welcome.size(), c.welcome.size() - welcome.size() - 1);
    for (const Entry& entry : c.entries) host.members.push_back(entry.bytes);
    std::string name = c.wanted;
    EXPECT_EQ(host.IgnoreRoomMember(name), c.taken >= 0);
    EXPECT_EQ(name, c.handedBack);
    ++compared;
  }
  EXPECT_GE(compared, 10);
}

std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", value);
  return text;
}

TEST(HostMemberIgnore, StepsInOrder) {
  IgnoreRig rig;
  const std::uint32_t alice = rig.members->Add("Alice");
  const std::uint32_t bobby = rig.members->Add("Bobby");
  std::string name = "bob";
  IgnoreRoomMember(rig.fake, name);
  EXPECT_EQ(name, "Bobby");

  ASSERT_EQ(rig.members->opened.size(), 1u);
  const std::string member = Num(rig.members->opened[0]);
  // The member window's children: a label, then the ignore box.
  const std::string box = Num(rig.members->opened[0] + 8);
  const std::string list = Num(rig.room.list);
  const std::string process = Num(0x40);
  const std::vector<std::string> expected = {
      "ProcessIdOf " + list,
      "OpenProcessForReading " + Num(kAolProcessId),
      "ListCount " + list,
      "ListItemData " + list + " 0",
      "ReadMemory " + process + " " + Hex(alice + 24) + " 4",
      "ReadMemoryText " + process + " " + Hex(alice + 0x40 + 6) + " 20",
      "ListItemData " + list + " 1",
      "ReadMemory " + process + " " + Hex(bobby + 24) + " 4",
      "ReadMemoryText " + process + " " + Hex(bobby + 0x40 + 6) + " 20",
      "ListSelect " + list + " 1",
      "DoubleClick " + list,
      "ButtonDown " + box,
      "ButtonUp " + box,
      "CheckState " + box,
      "Close " + member,
      "CloseProcess " + process,
  };
  EXPECT_EQ(rig.fake.CallsNamed({"ProcessIdOf", "OpenProcessForReading", "ListCount",
                                 "ListItemData", "ReadMemory", "ReadMemoryText", "ListSelect", "DoubleClick",
                                 "ButtonDown", "ButtonUp", "CheckState", "Close", "CloseProcess"}),
            expected);
  rig.ExpectProcessClosedOnce();
}

TEST(HostMemberIgnore, ReadsTheOwnerForEveryEntryTested) {
  IgnoreRig rig;
  for (const char* member : {"Alice", "Carl", "Bobby", "Dan"}) rig.members->Add(member);
  const WindowHandle welcome = rig.fake.ChildrenOfClass(rig.aol.mdi, "AOL Child")[0];
  std::string name = "bob";
  IgnoreRoomMember(rig.fake, name);
  // Each owner reading reads the welcome caption (200 characters) once;
  // three entries were tested before Bobby was taken.
  int ownerReads = 0;
  for (const std::string& call : rig.fake.calls) {
    ownerReads += call == "ReadCaption " + Num(welcome) + " 201" ? 1 : 0;
  }
  EXPECT_EQ(ownerReads, 3);
}

TEST(HostMemberIgnore, AddressesWrapAroundAt4GiB) {
  IgnoreRig rig;
  rig.members->AddWithItemAt(0xFFFFFFF0u, "Wrapped");
  std::string name = "wrap";
  IgnoreRoomMember(rig.fake, name);
  EXPECT_EQ(name, "Wrapped");
  EXPECT_TRUE(rig.members->IsIgnored("Wrapped"));
  EXPECT_EQ(rig.fake.CallsNamed({"ReadMemory"}).front(), "ReadMemory 64 0x8 4");
}

TEST(HostMemberIgnore, BoxAlreadyInTheWantedStateIsClickedTwice) {
  struct Case {
    bool ignore;
    bool ignoredBefore;
    int clicks;
  };
  for (const Case& c : {Case{true, true, 2}, Case{true, false, 1}, Case{false, false, 2},
                        Case{false, true, 1}}) {
    SCOPED_TRACE(std::string(c.ignore ? "ignore" : "unignore") +
                 (c.ignoredBefore ? ", ticked before" : ", clear before"));
    IgnoreRig rig;
    rig.members->Add("Bobby");
    rig.members->SetIgnored("Bobby", c.ignoredBefore);
    std::string name = "Bobby";
    if (c.ignore) {
      IgnoreRoomMember(rig.fake, name);
    } else {
      UnignoreRoomMember(rig.fake, name);
    }
    EXPECT_EQ(rig.fake.CountCalls("ButtonUp"), c.clicks);
    EXPECT_EQ(rig.members->IsIgnored("Bobby"), c.ignore);
    EXPECT_EQ(rig.OpenMemberWindows(), 0);
    rig.ExpectProcessClosedOnce();
  }
}

TEST(HostMemberIgnore, MemberWindowThatOpensLateIsWaitedFor) {
  IgnoreRig rig;
  rig.members->Add("Bobby");
  rig.members->opensAfterPumps = 6;
  std::string name = "bob";
  IgnoreRoomMember(rig.fake, name);
  EXPECT_TRUE(rig.members->IsIgnored("Bobby"));
  EXPECT_EQ(rig.OpenMemberWindows(), 0);
  EXPECT_GT(rig.fake.CountCalls("SleepUntilEvent"), 0);
  rig.ExpectProcessClosedOnce();
}

TEST(HostMemberIgnore, NoAolClientOrRoomReturnsAtOnce) {
  struct Case {
    const char* name;
    bool withAol;
    bool withRoom;
    bool openable;
  };
  for (const Case& c : {Case{"no AOL client", false, false, true},
                        Case{"no chat room", true, false, true},
                        Case{"process refused", true, true, false}}) {
    SCOPED_TRACE(c.name);
    FakeWindowSystem fake;
    if (c.withAol) {
      const AolWindows aol = BuildAol(fake);
      AddMdiChild(fake, aol, "Welcome, Owner!");
      AddMdiChild(fake, aol, "Lobby");
      if (c.withRoom) AddChatRoom(fake, aol);
    }
    if (!c.openable) fake.openablePid = 0;
    const double start = fake.monotonic;
    std::string name = "bob";
    EXPECT_FALSE(IgnoreRoomMember(fake, name));
    EXPECT_EQ(name, "bob");
    EXPECT_EQ(fake.CountCalls("ListCount"), 0);
    EXPECT_EQ(fake.CountCalls("SleepUntilEvent"), 0);
    EXPECT_EQ(fake.monotonic, start);
    EXPECT_EQ(fake.openedProcesses, 0);
    EXPECT_EQ(fake.CountCalls("CloseProcess"), 0);
  }
}

TEST(HostMemberIgnore, FailingListCountWalksNothing) {
  IgnoreRig rig;
  rig.members->Add("Bobby");
  rig.fake.listCountFails = true;
  std::string name = "bob";
  EXPECT_FALSE(IgnoreRoomMember(rig.fake, name));
  EXPECT_EQ(name, "bob");
  EXPECT_EQ(rig.fake.CountCalls("ListItemData"), 0);
  rig.ExpectProcessClosedOnce();
}

struct BoundCase {
  const char* name;
  bool opens;
  bool withBox;
  bool stuck;
  int clicks;
};

TEST(HostMemberIgnore, BoundsRunningOut) {
  for (const BoundCase& c : {BoundCase{"member window never opens", false, true, false, 0},
                             BoundCase{"member window without an ignore box", true, false, false, 0},
                             BoundCase{"ignore box does not change", true, true, true,
                                       kIgnoreBoxMaxClicks}}) {
    SCOPED_TRACE(c.name);
    IgnoreRig rig;
    rig.members->Add("Bobby");
    rig.members->opens = c.opens;
    rig.members->withBox = c.withBox;
    rig.members->boxStuck = c.stuck;
    const double start = rig.fake.monotonic;
    std::string name = "bob";
    // The entry was taken, whatever its window and box did afterwards.
    EXPECT_TRUE(IgnoreRoomMember(rig.fake, name));

    EXPECT_EQ(name, "Bobby");  // handed back by the same rule
    EXPECT_EQ(rig.fake.CountCalls("ButtonUp"), c.clicks);
    EXPECT_LT(rig.fake.monotonic - start, 11.0);
    EXPECT_FALSE(rig.members->IsIgnored("Bobby"));
    rig.ExpectProcessClosedOnce();
    // A member window with its box is closed; a window that is not known to
    // be the member window is left alone.
    EXPECT_EQ(rig.OpenMemberWindows(), c.withBox ? 0 : static_cast<int>(rig.members->opened.size()));
    EXPECT_TRUE(rig.fake.Exists(rig.room.window));
  }
}

TEST(HostMemberIgnore, NestedIgnoreDuringTheWaitHandlesBothMembers) {
  IgnoreRig rig;
  rig.members->Add("Alice");
  rig.members->Add("Bobby");
  rig.members->opensAfterPumps = 4;
  bool nestedStarted = false;
  std::string nestedName = "ali";
  // A further chat line arrives while the first ignore waits for its member
  // window, and its handler ignores another member.
  rig.fake.onPump = [&] {
    if (nestedStarted || rig.fake.CountCalls("DoubleClick") != 1) return;
    nestedStarted = true;
    IgnoreRoomMember(rig.fake, nestedName);
  };
  std::string name = "bob";
  IgnoreRoomMember(rig.fake, name);

  EXPECT_TRUE(nestedStarted);
  EXPECT_EQ(name, "Bobby");
  EXPECT_EQ(nestedName, "Alice");
  EXPECT_TRUE(rig.members->IsIgnored("Bobby"));
  EXPECT_TRUE(rig.members->IsIgnored("Alice"));
  EXPECT_EQ(rig.members->opened.size(), 2u);
  EXPECT_EQ(rig.OpenMemberWindows(), 0);
  EXPECT_EQ(rig.fake.openedProcesses, 2);
  EXPECT_EQ(rig.fake.closedProcesses, 2);
  EXPECT_EQ(rig.fake.badCloses, 0);
  EXPECT_TRUE(rig.fake.openProcesses.empty());
}

TEST(HostMemberIgnore, NestedHandlerChangingTheCallersTextDoesNotRedirectTheWalk) {
  IgnoreRig rig;
  rig.members->Add("Bobby");
  std::string name = "bob";
  rig.fake.onPump = [&] { name = "zzz"; };
  IgnoreRoomMember(rig.fake, name);
  EXPECT_TRUE(rig.members->IsIgnored("Bobby"));
  EXPECT_EQ(name, "Bobby");
}

}  // namespace
}  // namespace vornic::testing
