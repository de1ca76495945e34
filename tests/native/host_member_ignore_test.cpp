#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "fake_window_system.h"
#include "fakes/recording_chat_host.h"
#include "host/member_ignore.h"
#include "message_sequences.h"

namespace vornic::testing {
namespace {

// An AOL client with a welcome window, a chat room and room members.
struct IgnoreRig : AolClient {
  // The caption is where the ignore learns the owner's name, so tests choose the owner through it.
  // The rows for a missing welcome window pass an empty one.
  explicit IgnoreRig(const std::string& welcomeCaption = "Welcome, Owner!")
      : AolClient(welcomeCaption, "Town Square") {}
  // Member windows still open.
  int OpenMemberWindows() {
    // The opened list keeps the handles of windows that have since been closed, so its size alone
    // would count too many.
    int open = 0;
    for (WindowHandle window : members.opened) open += fake.Exists(window) ? 1 : 0;
    return open;
  }
  // Holds for failed ignores as well as for good ones, as long as the process was opened.
  // Comparing both counts catches a handle left open on an early return as well as one closed
  // twice.
  void ExpectProcessClosedOnce() {
    EXPECT_EQ(fake.openedProcesses, 1);
    EXPECT_EQ(fake.closedProcesses, 1);
    EXPECT_EQ(fake.badCloses, 0);
    EXPECT_TRUE(fake.openProcesses.empty());
  }
};

// One list entry as the fake should hold it. When unreadableItem is set, the other two fields are
// not used; when zeroEnded is false, the name runs on with no zero to end it.
struct Entry {
  std::string bytes;
  bool zeroEnded;
  std::optional<std::intptr_t> unreadableItem;  // item data with no record behind it
};
Entry Named(const std::string& bytes) { return {bytes, true, std::nullopt}; }
Entry NoZero(const std::string& bytes) { return {bytes, false, std::nullopt}; }
Entry Unreadable(std::intptr_t itemData) { return {"", true, itemData}; }

// One room, one wanted name and the expected result. The taken index counts from 0 in entries.
// handedBack is the name after the call: that of the entry when one was taken, otherwise the
// wanted name unchanged.
struct IgnoreCase {
  const char* name;
  std::string welcome;
  std::vector<Entry> entries;
  std::string wanted;
  int taken;  // -1: none
  std::string handedBack;
};

// The owner's name is tested before an entry can be taken: "bob" is part of "Bob Owner", so not
// even "Bobby" is taken. With no welcome window the owner reads as "n/a", which contains "n" but
// not "tom", so Nancy is spared and Tommy is taken. In the row without a zero, reading stops after
// 20 bytes, at "T", and "qrst" is just the end of what was read.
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
    // No entry taken: nobody else's name is handed back.
    {"name in the owner's, last entry another member's", "Welcome, Bob Owner!",
     {Named("Rob"), Named("Bobby")}, "bob", -1, "bob"},
    {"owner Kay Owner, Kayla last", "Welcome, Kay Owner!",
     {Named("Zed Zulu"), Named("Kay"), Named("Kay Owner"), Named("Kayla")}, "Kay", -1, "Kay"},
    {"empty name takes nobody", "Welcome, Owner!", {Named("Alice"), Named("Zed")}, "", -1, ""},
    {"no welcome window: n/a fragments take nothing", "", {Named("Nancy")}, "n", -1, "n"},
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
        rig.members.AddUnreadable(*entry.unreadableItem);
      } else {
        rig.members.Add(entry.bytes, entry.zeroEnded);
      }
    }
    const double start = rig.fake.monotonic;
    // The call may write the full name into this string, so it works on a copy of the row's text.
    std::string name = c.wanted;
    const IgnoreOutcome outcome = IgnoreRoomMember(rig.fake, kFrontRoom, name);

    EXPECT_EQ(outcome, c.taken >= 0 ? IgnoreOutcome::Done : IgnoreOutcome::NoEntry);
    EXPECT_EQ(name, c.handedBack);
    // Selecting and double-clicking are the first steps that touch an entry, so a row that takes
    // nobody must show neither.
    const std::vector<WindowCall> selects = rig.fake.Only({Call::ListSelect, Call::DoubleClick});
    if (c.taken < 0) {
      EXPECT_TRUE(selects.empty());
    } else {
      EXPECT_THAT(selects, ElementsAreSequence(OpenMemberWindowWalk(c.taken)));
      // The fake is asked by the bytes the member was added with, not by the name handed back: in
      // the row without a zero the first has 24 letters and the second 20.
      EXPECT_TRUE(rig.members.IsIgnored(c.entries[static_cast<std::size_t>(c.taken)].bytes));
    }
    EXPECT_EQ(rig.OpenMemberWindows(), 0);
    // The pause is due even when no entry was taken. The 1e-9 allows for rounding in the clock's
    // floating-point sums.
    EXPECT_GE(rig.fake.monotonic - start, 0.3 - 1e-9);  // the pause at the end
    rig.ExpectProcessClosedOnce();
  }
}

// The handler's tests complete names with RecordingChatHost; over every
// room of readable, zero-ended names above it must take and hand back
// exactly as the real ignore does.
TEST(HostMemberIgnore, TheHandlersRecordingHostFollowsTheSameRule) {
  // Counts the rows that pass the filter, so that the test cannot succeed by skipping them. At
  // present 12 of the 16 rows are compared.
  int compared = 0;
  for (const IgnoreCase& c : kIgnoreCases) {
    // Stays true for a room with no entries, so the empty list is compared too.
    bool plainNames = true;
    for (const Entry& entry : c.entries) plainNames &= !entry.unreadableItem && entry.zeroEnded;
    if (!plainNames) continue;
    SCOPED_TRACE(c.name);
    RecordingChatHost host;
    const std::string welcome = "Welcome, ";
    // Cuts the owner's name out of the caption: "Welcome, Owner!" has 15 characters, less 9 for
    // the greeting and 1 for the "!" leaves the 5 of "Owner". The empty caption is handled apart
    // because substr throws when its start lies past the end.
    host.owner = c.welcome.empty() ? "" : c.welcome.substr(welcome.size(), c.welcome.size() - welcome.size() - 1);
    for (const Entry& entry : c.entries) host.members.push_back(entry.bytes);
    std::string name = c.wanted;
    EXPECT_EQ(host.IgnoreRoomMember(kFrontRoom, name, NameMatch::Contains),
              c.taken >= 0 ? IgnoreOutcome::Done : IgnoreOutcome::NoEntry);
    EXPECT_EQ(name, c.handedBack);
    ++compared;
  }
  EXPECT_GE(compared, 10);
}

TEST(HostMemberIgnore, StepsInOrder) {
  IgnoreRig rig;
  // Add returns the address of the entry's item record in the fake process, from which the
  // expected memory reads below are worked out.
  const std::uint32_t alice = rig.members.Add("Alice");
  const std::uint32_t bobby = rig.members.Add("Bobby");
  std::string name = "bob";
  IgnoreRoomMember(rig.fake, kFrontRoom, name);
  EXPECT_EQ(name, "Bobby");

  // An ASSERT, because opened[0] is read below and must exist.
  ASSERT_EQ(rig.members.opened.size(), 1u);
  // The messages: Bobby's entry taken after reading two, one click.
  EXPECT_THAT(rig.fake.Sent(), ElementsAreSequence(IgnoreMemberWalk(1, 1)));
  // Among them, the process opened, the records read from its memory (the
  // member record's address at +24 of the item record, the name at +6 of
  // the member record) and the process closed.
  const ProcessHandle process = 0x40;
  const WindowHandle list = rig.room.list;
  const WindowHandle member = rig.members.opened[0];
  // The member window's children: a label, then the ignore box.
  const WindowHandle box = member + 8;
  const std::vector<WindowCall> expected = {
      {Call::ProcessIdOf, list, Role::RoomList},
      {Call::OpenProcessForReading, 0, Role::None, kAolProcessId},
      {Call::ListCount, list, Role::RoomList},
      {Call::ListItemData, list, Role::RoomList, 0},
      ProcessCall(Call::ReadMemory, process, alice + 24, 4),
      ProcessCall(Call::ReadMemoryText, process, alice + 0x40 + 6, 20),
      {Call::ListItemData, list, Role::RoomList, 1},
      ProcessCall(Call::ReadMemory, process, bobby + 24, 4),
      ProcessCall(Call::ReadMemoryText, process, bobby + 0x40 + 6, 20),
      {Call::ListSelect, list, Role::RoomList, 1},
      {Call::DoubleClick, list, Role::RoomList},
      {Call::ButtonDown, box, Role::IgnoreBox},
      {Call::ButtonUp, box, Role::IgnoreBox},
      {Call::CheckState, box, Role::IgnoreBox},
      {Call::Close, member, Role::MemberWindow},
      ProcessCall(Call::CloseProcess, process),
  };
  // Merges messages and memory reads into one sequence, which Sent() alone does not show. The box
  // is read after the click and not before it, and the process stays open until the member window
  // has been closed.
  EXPECT_EQ(rig.fake.Only({Call::ProcessIdOf, Call::OpenProcessForReading, Call::ListCount,
                           Call::ListItemData, Call::ReadMemory, Call::ReadMemoryText,
                           Call::ListSelect, Call::DoubleClick, Call::ButtonDown, Call::ButtonUp,
                           Call::CheckState, Call::Close, Call::CloseProcess}),
            expected);
  rig.ExpectProcessClosedOnce();
}

TEST(HostMemberIgnore, ReadsTheOwnerForEveryEntryTested) {
  IgnoreRig rig;
  for (const char* member : {"Alice", "Carl", "Bobby", "Dan"}) rig.members.Add(member);
  const WindowHandle welcome = rig.fake.ChildrenOfClass(rig.aol.mdi, "AOL Child")[0];
  std::string name = "bob";
  IgnoreRoomMember(rig.fake, kFrontRoom, name);
  // Each owner reading reads the welcome caption (200 characters) once;
  // three entries were tested before Bobby was taken (and his window was
  // looked for after).
  const WindowCall ownerRead{Call::ReadCaption, welcome, Role::MdiChild, 201};
  const WindowCall doubleClick{Call::DoubleClick, rig.room.list, Role::RoomList};
  // The count ends at the double-click because the later search for the member window can read
  // captions too. The range is built from separate Log() calls, so it relies on Log() giving the
  // same container each time.
  const auto taken = std::find(rig.fake.Log().begin(), rig.fake.Log().end(), doubleClick);
  EXPECT_EQ(std::count(rig.fake.Log().begin(), taken, ownerRead), 3);
}

TEST(HostMemberIgnore, AddressesWrapAroundAt4GiB) {
  IgnoreRig rig;
  // Addresses in the client have 32 bits. Added up in 64 bits, the first read would go to
  // 0x100000008, where the record is not.
  rig.members.AddWithItemAt(0xFFFFFFF0u, "Wrapped");
  std::string name = "wrap";
  IgnoreRoomMember(rig.fake, kFrontRoom, name);
  EXPECT_EQ(name, "Wrapped");
  EXPECT_TRUE(rig.members.IsIgnored("Wrapped"));
  // 0xFFFFFFF0 + 24 wraps to 8.
  EXPECT_EQ(rig.fake.Only({Call::ReadMemory}).front(), ProcessCall(Call::ReadMemory, 0x40, 0x8, 4));
}

// A 32-bit client's item data reaches a 64-bit Vornic widened with its sign
// once its records lie above 2 GiB: only the low 32 bits are the address.
TEST(HostMemberIgnore, ItemDataOfA32BitClientAbove2GiBIsTakenByItsLow32Bits) {
  for (const std::uint32_t item : {0x7FFFFF00u, 0x80000000u, 0x80001000u, 0xC0000000u, 0xFFFF0000u}) {
    SCOPED_TRACE(item);
    IgnoreRig rig;
    rig.members.Add("Alice");
    rig.members.AddWithSignExtendedItemAt(item, "Bobby");
    std::string name = "bob";
    EXPECT_EQ(IgnoreRoomMember(rig.fake, kFrontRoom, name), IgnoreOutcome::Done);
    EXPECT_EQ(name, "Bobby");
    EXPECT_TRUE(rig.members.IsIgnored("Bobby"));
    const auto reads = rig.fake.Only({Call::ReadMemory});
    EXPECT_NE(std::find(reads.begin(), reads.end(), ProcessCall(Call::ReadMemory, 0x40, item + 24, 4)),
              reads.end());
  }
}

// The box is clicked first and read afterwards, so a box that already shows the wanted state is
// first turned the wrong way. With ignore wanted and the box ticked, click one clears it, the
// check sees it clear, and click two ticks it again. A box in the other state is right after one
// click.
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
    rig.members.Add("Bobby");
    rig.members.SetIgnored("Bobby", c.ignoredBefore);
    std::string name = "Bobby";
    if (c.ignore) {
      IgnoreRoomMember(rig.fake, kFrontRoom, name);
    } else {
      UnignoreRoomMember(rig.fake, kFrontRoom, name);
    }
    // A click is a press and a release, so counting releases counts whole clicks.
    EXPECT_EQ(rig.fake.Count(Call::ButtonUp), c.clicks);
    EXPECT_THAT(rig.fake.Sent(), ElementsAreSequence(IgnoreMemberWalk(0, c.clicks)));
    EXPECT_EQ(rig.members.IsIgnored("Bobby"), c.ignore);
    EXPECT_EQ(rig.OpenMemberWindows(), 0);
    rig.ExpectProcessClosedOnce();
  }
}

TEST(HostMemberIgnore, MemberWindowThatOpensLateIsWaitedFor) {
  IgnoreRig rig;
  rig.members.Add("Bobby");
  // The window appears only after six pumps, so a single look right after the double-click would
  // miss it. The sleep count below shows that the wait gives up time between looks.
  rig.members.opensAfterPumps = 6;
  std::string name = "bob";
  IgnoreRoomMember(rig.fake, kFrontRoom, name);
  EXPECT_TRUE(rig.members.IsIgnored("Bobby"));
  EXPECT_EQ(rig.OpenMemberWindows(), 0);
  EXPECT_GT(rig.fake.Count(Call::SleepUntilEvent), 0);
  rig.ExpectProcessClosedOnce();
}

// Three different causes give the same NoRoomList. Unlike a search that finds no entry, these
// return with the clock unmoved, so there is no pause at the end.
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
      // A child without any controls, so that the case with a client but no room still has a
      // window to reject.
      AddMdiChild(fake, aol, "Lobby");
      if (c.withRoom) AddChatRoom(fake, aol);
    }
    if (!c.openable) fake.openablePid = 0;
    const double start = fake.monotonic;
    std::string name = "bob";
    EXPECT_EQ(IgnoreRoomMember(fake, kFrontRoom, name), IgnoreOutcome::NoRoomList);
    EXPECT_EQ(name, "bob");
    EXPECT_EQ(fake.Count(Call::ListCount), 0);
    EXPECT_EQ(fake.Count(Call::SleepUntilEvent), 0);
    EXPECT_EQ(fake.monotonic, start);
    // A refused open leaves no handle, so there must be no close either.
    EXPECT_EQ(fake.openedProcesses, 0);
    EXPECT_EQ(fake.Count(Call::CloseProcess), 0);
  }
}

// The room list's names for a permi-x pattern: every entry in its order,
// read once, the process closed once, nothing clicked; none without a room.
TEST(HostMemberIgnore, RoomMemberNamesReadsEveryEntryOnce) {
  IgnoreRig rig;
  for (const char* name : {"Owner", "Troll2", "Al", "TrollKing"}) rig.members.Add(name);
  EXPECT_EQ(RoomMemberNames(rig.fake, kFrontRoom),
            (std::vector<std::string>{"Owner", "Troll2", "Al", "TrollKing"}));
  EXPECT_TRUE(rig.fake.Only({Call::ListSelect, Call::DoubleClick}).empty());
  rig.ExpectProcessClosedOnce();
  FakeWindowSystem empty;
  EXPECT_TRUE(RoomMemberNames(empty, kFrontRoom).empty());
  EXPECT_EQ(empty.openedProcesses, 0);
}

// A failed count is treated like an empty list: no item is read and the outcome is NoEntry. The
// process was open by then and still has to be closed.
TEST(HostMemberIgnore, FailingListCountWalksNothing) {
  IgnoreRig rig;
  rig.members.Add("Bobby");
  rig.fake.listCountFails = true;
  std::string name = "bob";
  EXPECT_EQ(IgnoreRoomMember(rig.fake, kFrontRoom, name), IgnoreOutcome::NoEntry);
  EXPECT_EQ(name, "bob");
  EXPECT_EQ(rig.fake.Count(Call::ListItemData), 0);
  rig.ExpectProcessClosedOnce();
}

// The three switches set up the fake's member windows; clicks and outcome are what the ignore
// should then give.
struct BoundCase {
  const char* name;
  bool opens;
  bool withBox;
  bool stuck;
  int clicks;
  IgnoreOutcome outcome;
};

TEST(HostMemberIgnore, BoundsRunningOut) {
  for (const BoundCase& c :
       {BoundCase{"member window never opens", false, true, false, 0,
                  IgnoreOutcome::NoMemberWindow},
        BoundCase{"member window without an ignore box", true, false, false, 0,
                  IgnoreOutcome::NoMemberWindow},
        BoundCase{"ignore box does not change", true, true, true, kIgnoreBoxMaxClicks,
                  IgnoreOutcome::BoxUnchanged}}) {
    SCOPED_TRACE(c.name);
    IgnoreRig rig;
    rig.members.Add("Bobby");
    rig.members.opens = c.opens;
    rig.members.withBox = c.withBox;
    rig.members.boxStuck = c.stuck;
    const double start = rig.fake.monotonic;
    std::string name = "bob";
    EXPECT_EQ(IgnoreRoomMember(rig.fake, kFrontRoom, name), c.outcome);

    EXPECT_EQ(name, "Bobby");  // an entry was taken
    EXPECT_EQ(rig.fake.Count(Call::ButtonUp), c.clicks);
    // A ceiling for the whole call on the fake's clock, which no single wait may push it past.
    EXPECT_LT(rig.fake.monotonic - start, 11.0);
    EXPECT_FALSE(rig.members.IsIgnored("Bobby"));
    rig.ExpectProcessClosedOnce();
    // A member window with its box is closed; a window that is not known to
    // be the member window is left alone.
    EXPECT_EQ(rig.OpenMemberWindows(), c.withBox ? 0 : static_cast<int>(rig.members.opened.size()));
    // The room is an MDI child too, so this catches a close that went to the wrong window.
    EXPECT_TRUE(rig.fake.Exists(rig.room.window));
  }
}

// Whose window the ignore works: the taken member's own, never another
// member's that was open already, though its caption holds his name.
struct WindowCase {
  const char* name;
  std::string captionSuffix;  // of the windows that open on a double-click
  std::string openBefore;     // an MDI child with an ignore box, open before; "" none
  bool opens;                 // Al's window opens (late)
  IgnoreOutcome outcome;
  bool beforeWorked;          // the window open before was ticked and closed
};

// "Al" is part of "Alice", so a search for a caption that contains the name would work the wrong
// window. The caption "  AL " still counts as Al's: case and outer spaces do not matter.
TEST(HostMemberIgnore, WorksOnlyItsOwnMembersWindow) {
  const WindowCase cases[] = {
      {"Alice's window open, Al's opens late", "", "Alice", true, IgnoreOutcome::Done, false},
      {"Alice's profile open, Al's profile opens late", "'s Profile", "Alice's Profile", true,
       IgnoreOutcome::Done, false},
      {"Alice's window open, Al's never opens", "", "Alice", false,
       IgnoreOutcome::NoMemberWindow, false},
      {"Al's own window open before, brought forward", "", "  AL ", false, IgnoreOutcome::Done,
       true},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.name);
    IgnoreRig rig;
    rig.members.Add("Alice");
    rig.members.Add("Al");
    rig.members.captionSuffix = c.captionSuffix;
    rig.members.opens = c.opens;
    // The delay makes the wait start while the window opened before is the one on show, which is
    // when a wrong match would happen.
    rig.members.opensAfterPumps = 5;
    const WindowHandle before = AddMdiChild(rig.fake, rig.aol, c.openBefore);
    const WindowHandle beforeBox = rig.fake.Add(before, "_AOL_Checkbox", "Ignore Member");
    std::string name = "Al";
    // Al is wanted by his exact name, as the flood guard and timed ends do; "Alice"
    // comes first in the list but only Al's own entry is taken.
    EXPECT_EQ(IgnoreRoomMember(rig.fake, kFrontRoom, name, NameMatch::Exact), c.outcome);
    EXPECT_EQ(name, "Al");
    EXPECT_EQ(rig.fake.Exists(before), !c.beforeWorked);
    // New windows are clicked exactly when Al's opens. In the last row there are clicks, but they
    // go to the window that was open before, so the left side is false, and so is opens.
    EXPECT_EQ(rig.fake.Count(Call::ButtonUp) > 0 && !c.beforeWorked, c.opens);
    // When the earlier window was worked it is closed by now, and its box with it, so there is no
    // state to look at.
    if (!c.beforeWorked) {
      EXPECT_EQ(rig.fake.Window(beforeBox).check, 0);
    }
    EXPECT_FALSE(rig.members.IsIgnored("Alice"));
    // In the last row this is false although the ignore is Done: the ticked box belongs to a
    // window made by this test, not by the fake's members.
    EXPECT_EQ(rig.members.IsIgnored("Al"), c.opens);
    EXPECT_EQ(rig.OpenMemberWindows(), 0);
  }
}

// Exact compares the whole name but not its case: "Spam" passes over "Spammy", which comes first,
// and takes "spam". "Spa" begins both names and takes neither.
TEST(HostMemberIgnore, ExactTakesOnlyTheEntryOfThatName) {
  IgnoreRig rig;
  rig.members.Add("Spammy");
  rig.members.Add("spam");
  std::string name = "Spam";
  EXPECT_EQ(IgnoreRoomMember(rig.fake, kFrontRoom, name, NameMatch::Exact), IgnoreOutcome::Done);
  EXPECT_EQ(name, "spam");
  EXPECT_TRUE(rig.members.IsIgnored("spam"));
  EXPECT_FALSE(rig.members.IsIgnored("Spammy"));
  name = "Spa";
  EXPECT_EQ(IgnoreRoomMember(rig.fake, kFrontRoom, name, NameMatch::Exact), IgnoreOutcome::NoEntry);
}

// Which entry a pick takes from a room list, in its order, with the owner
// as the lenient reading gives it.
struct PickCase {
  const char* title;
  std::vector<std::string> entries;
  std::string wanted, owner;
  NameMatch match;
  std::string taken;  // "" for none
};

TEST(HostRoomListPick, ACatchTakesTheSpeakersOwnEntryTypedTextTheFirstThatHoldsIt) {
  const PickCase cases[] = {
      {"exact: a longer name listed first is another member", {"Alice", "Al"}, "Al", "Owner",
       NameMatch::Exact, "Al"},
      {"exact: case and outer blanks do not matter", {"Kayla", " KAY "}, "kay", "Owner",
       NameMatch::Exact, " KAY "},
      {"exact: a member inside the owner's name is taken", {"Kay Owner", "Kay"}, "Kay",
       "Kay Owner", NameMatch::Exact, "Kay"},
      {"exact: a member whose name holds the owner's is taken", {"Kayla"}, "Kayla", "Kay",
       NameMatch::Exact, "Kayla"},
      {"exact: only the owner's own entry is refused", {"kay owner"}, "Kay Owner", "Kay Owner",
       NameMatch::Exact, ""},
      {"exact: nobody of that name", {"Alice"}, "Al", "Owner", NameMatch::Exact, ""},
      {"exact: an empty name takes no empty entry", {""}, "", "Owner", NameMatch::Exact, ""},
      {"typed: the first entry holding the text", {"Alice", "Al"}, "al", "Owner",
       NameMatch::Contains, "Alice"},
      {"typed: nobody when the owner's name holds the text", {"Kay"}, "kay", "Kay Owner",
       NameMatch::Contains, ""},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.title);
    RoomListPick pick(c.wanted, c.match);
    for (const std::string& entry : c.entries) {
      if (pick.Offer(entry, c.owner)) break;
    }
    EXPECT_EQ(pick.taken(), !c.taken.empty());
    EXPECT_EQ(pick.HandBack(), c.taken.empty() ? c.wanted : c.taken);
  }
}

TEST(HostMemberIgnore, WorksInTheRoomItIsGiven) {
  IgnoreRig rig;
  rig.members.Add("Bobby");
  // The second room is in front and has none of the members, so a search that used the front room
  // would not find Bobby.
  const ChatRoomWindows front = AddChatRoom(rig.fake, rig.aol, "Other room");
  rig.fake.BringToFront(front.window);
  std::string name = "bob";
  EXPECT_EQ(IgnoreRoomMember(rig.fake, rig.room.window, name), IgnoreOutcome::Done);
  EXPECT_TRUE(rig.members.IsIgnored("Bobby"));
  for (const WindowCall& call : rig.fake.Only({Call::ListCount, Call::ListItemData}))
    EXPECT_EQ(call.window, rig.room.list);

  // Gone: nothing is sent, and there is no pause.
  rig.fake.Remove(rig.room.window);
  rig.fake.ClearLog();
  const double start = rig.fake.monotonic;
  // The other room is still open, but a given room that is gone is not replaced by it. RoomGone
  // keeps this apart from NoRoomList, the outcome when no room was named and none was found.
  EXPECT_EQ(IgnoreRoomMember(rig.fake, rig.room.window, name), IgnoreOutcome::RoomGone);
  EXPECT_THAT(rig.fake.Sent(), ElementsAreSequence({}));
  EXPECT_EQ(rig.fake.monotonic, start);
}

// A walk opens and closes a member window, which takes the keyboard from
// the owner's input box: his keys typed meanwhile are held, and once the
// walk is done the focus goes back to his box, his text untouched, and the
// keys follow it there. His own click elsewhere during the walk is his
// choice; with another program in front, the walk leaves his keyboard be.
TEST(HostMemberIgnore, TheOwnersKeyboardStaysWhereHeWasTyping) {
  struct Rig : IgnoreRig {
    Rig() {
      members.Add("Bobby");
      fake.BringToFront(room.window);
      fake.foreground = aol.frame;
      fake.focus = room.input;
      fake.Window(room.input).caption = "!x al";
    }
    // Types `keys` while the member window has the ignore box clicked.
    void TypeDuringTheWalk(const std::string& keys, bool click = false) {
      fake.onCheckChanged = [this, keys, click, changed = fake.onCheckChanged](WindowHandle box,
                                                                                int state) {
        changed(box, state);
        focusDuringWalk = fake.focus;
        fake.TypeKeys(keys);
        if (click) ++fake.clicks;
      };
    }
    IgnoreOutcome IgnoreBobby() {
      std::string name = "Bobby";
      return IgnoreRoomMember(fake, room.window, name, NameMatch::Exact);
    }
    WindowHandle focusDuringWalk = 0;
  };

  {
    SCOPED_TRACE("typing on through the walk");
    Rig rig;
    rig.TypeDuringTheWalk("ic e");
    EXPECT_EQ(rig.IgnoreBobby(), IgnoreOutcome::Done);
    EXPECT_TRUE(rig.members.IsIgnored("Bobby"));
    EXPECT_EQ(rig.focusDuringWalk, rig.members.opened.at(0)) << "the client moved the focus";
    EXPECT_EQ(rig.fake.focus, rig.room.input);
    EXPECT_EQ(rig.fake.Window(rig.room.input).caption, "!x alic e");
    EXPECT_EQ(rig.fake.lostKeys, "");
    rig.fake.TypeKeys("!");
    EXPECT_EQ(rig.fake.Window(rig.room.input).caption, "!x alic e!");
    EXPECT_EQ(rig.fake.Count(Call::HoldOwnerKeys), 1);
    EXPECT_EQ(rig.fake.Count(Call::ReleaseOwnerKeys), 1);
  }
  {
    SCOPED_TRACE("the client activated another window as the member window closed");
    Rig rig;
    const WindowHandle news = AddMdiChild(rig.fake, rig.aol, "News");
    rig.fake.onDoubleClick = [&, open = rig.fake.onDoubleClick](WindowHandle list, int at) {
      rig.fake.BringToFront(news);
      open(list, at);
    };
    rig.TypeDuringTheWalk("x");
    EXPECT_EQ(rig.IgnoreBobby(), IgnoreOutcome::Done);
    EXPECT_EQ(rig.fake.Window(rig.aol.mdi).children.front(), rig.room.window);
    EXPECT_EQ(rig.fake.focus, rig.room.input);
    EXPECT_EQ(rig.fake.Window(rig.room.input).caption, "!x alx");
  }
  {
    SCOPED_TRACE("he clicked elsewhere during the walk");
    Rig rig;
    rig.TypeDuringTheWalk("x", true);
    EXPECT_EQ(rig.IgnoreBobby(), IgnoreOutcome::Done);
    EXPECT_NE(rig.fake.focus, rig.room.input);
    EXPECT_EQ(rig.fake.Window(rig.room.input).caption, "!x al");
    EXPECT_EQ(rig.fake.Count(Call::ReleaseOwnerKeys), 1) << "his keys follow his click";
  }
  {
    SCOPED_TRACE("another program in front");
    Rig rig;
    rig.fake.foreground = 0;
    rig.fake.ClearLog();
    EXPECT_EQ(rig.IgnoreBobby(), IgnoreOutcome::Done);
    EXPECT_EQ(rig.fake.Count(Call::HoldOwnerKeys), 0);
    EXPECT_EQ(rig.fake.Count(Call::GiveFocus), 0);
    EXPECT_THAT(rig.fake.Sent(), ElementsAreSequence(IgnoreMemberWalk(0, 1)));
  }
}

}  // namespace
}  // namespace vornic::testing
