#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_window_system.h"
#include "host/chat_room.h"
#include "message_sequences.h"
#include "state/text.h"

namespace vornic::testing {
namespace {

// An MDI child with the given control classes, at the back.
WindowHandle AddChildWith(FakeWindowSystem& fake, const AolWindows& aol,
                          const std::vector<std::string>& classes) {
  const WindowHandle child = AddMdiChild(fake, aol, "room");
  for (const std::string& cls : classes) fake.Add(child, cls);
  return child;
}

struct RoomCase {
  const char* name;
  std::vector<std::string> classes;
  bool byLocate;
  bool byCombo;
};

TEST(HostChatRoom, AcceptanceOfEachVariant) {
  const RoomCase cases[] = {
      {"full room", {"RICHCNTL", "RICHCNTL", "_AOL_Listbox", "_AOL_Icon", "_AOL_Static", "_AOL_Combobox"}, true, true},
      {"no static", {"RICHCNTL", "RICHCNTL", "_AOL_Listbox", "_AOL_Icon", "_AOL_Combobox"}, false, false},
      {"no rich text", {"_AOL_Combobox", "_AOL_Listbox", "_AOL_Static"}, false, true},
      {"no combo", {"RICHCNTL", "_AOL_Listbox", "_AOL_Icon", "_AOL_Static"}, true, false},
      {"no icon", {"RICHCNTL", "_AOL_Listbox", "_AOL_Static", "_AOL_Combobox"}, false, true},
      {"no list", {"RICHCNTL", "_AOL_Icon", "_AOL_Static", "_AOL_Combobox"}, false, false},
      {"nothing", {}, false, false},
  };
  for (const RoomCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeWindowSystem fake;
    const AolWindows aol = BuildAol(fake);
    const WindowHandle child = AddChildWith(fake, aol, c.classes);
    EXPECT_EQ(LocateChatRoom(fake), c.byLocate ? child : 0u);
    EXPECT_EQ(LocateChatRoomWithCombo(fake), c.byCombo ? child : 0u);
  }
}

TEST(HostChatRoom, FrontMostRoomWinsAndNonRoomsArePassedOver) {
  FakeWindowSystem fake;
  const AolWindows aol = BuildAol(fake);
  AddMdiChild(fake, aol, "Welcome, Owner!");
  const ChatRoomWindows back = AddChatRoom(fake, aol, "Back room");
  const ChatRoomWindows front = AddChatRoom(fake, aol, "Front room");
  EXPECT_EQ(LocateChatRoom(fake), back.window);
  fake.BringToFront(front.window);
  EXPECT_EQ(LocateChatRoom(fake), front.window);
  EXPECT_EQ(LocateChatRoomWithCombo(fake), front.window);
}

TEST(HostChatRoom, NoAolClientGivesZero) {
  FakeWindowSystem fake;
  EXPECT_EQ(LocateChatRoom(fake), 0u);
  EXPECT_EQ(LocateChatRoomWithCombo(fake), 0u);
  EXPECT_EQ(fake.Count(Call::PumpEvents), 0);
}

TEST(HostChatRoom, LocateMakesAllFourLookupsAndNeverPumps) {
  FakeWindowSystem fake;
  const AolWindows aol = BuildAol(fake);
  const WindowHandle other = AddChildWith(fake, aol, {"_AOL_Listbox"});
  const ChatRoomWindows room = AddChatRoom(fake, aol);
  fake.ClearLog();
  EXPECT_EQ(LocateChatRoom(fake), room.window);
  // The whole record: no call but these lookups, and so no pump. Each role
  // is one window here.
  EXPECT_THAT(fake.Log(), ElementsAreSequence({
      {Role::None, Call::FindTopWindow, 0, Text{"AOL Frame25"}},
      {Role::Frame, Call::FindChildWindow, 0, Text{"MDIClient"}},
      {Role::MdiClient, Call::FindChildWindow, 0, Text{"AOL Child"}},
      {Role::MdiChild, Call::FindChildWindow, 0, Text{"RICHCNTL"}},
      {Role::MdiChild, Call::FindChildWindow, 0, Text{"_AOL_Listbox"}},
      {Role::MdiChild, Call::FindChildWindow, 0, Text{"_AOL_Icon"}},
      {Role::MdiChild, Call::FindChildWindow, 0, Text{"_AOL_Static"}},
      {Role::MdiClient, Call::FindChildWindow, other, Text{"AOL Child"}},
      {Role::ChatRoom, Call::FindChildWindow, 0, Text{"RICHCNTL"}},
      {Role::ChatRoom, Call::FindChildWindow, 0, Text{"_AOL_Listbox"}},
      {Role::ChatRoom, Call::FindChildWindow, 0, Text{"_AOL_Icon"}},
      {Role::ChatRoom, Call::FindChildWindow, 0, Text{"_AOL_Static"}},
  }));
}

TEST(HostChatRoom, ComboVariantPumpsBeforeEachLaterChildOnly) {
  FakeWindowSystem fake;
  const AolWindows aol = BuildAol(fake);
  const WindowHandle first = AddMdiChild(fake, aol, "a");
  const WindowHandle second = AddMdiChild(fake, aol, "b");
  const ChatRoomWindows room = AddChatRoom(fake, aol);
  fake.ClearLog();
  EXPECT_EQ(LocateChatRoomWithCombo(fake), room.window);
  EXPECT_THAT(fake.Only({Call::PumpEvents, Call::FindChildWindow}), ElementsAreSequence({
      {Role::Frame, Call::FindChildWindow, 0, Text{"MDIClient"}},
      {Role::MdiClient, Call::FindChildWindow, 0, Text{"AOL Child"}},
      Sent{Role::MdiChild, Call::FindChildWindow, 0, Text{"_AOL_Combobox"}}.At(first),
      Sent{Role::MdiChild, Call::FindChildWindow, 0, Text{"_AOL_Listbox"}}.At(first),
      Sent{Role::MdiChild, Call::FindChildWindow, 0, Text{"_AOL_Static"}}.At(first),
      {Role::None, Call::PumpEvents},
      {Role::MdiClient, Call::FindChildWindow, first, Text{"AOL Child"}},
      Sent{Role::MdiChild, Call::FindChildWindow, 0, Text{"_AOL_Combobox"}}.At(second),
      Sent{Role::MdiChild, Call::FindChildWindow, 0, Text{"_AOL_Listbox"}}.At(second),
      Sent{Role::MdiChild, Call::FindChildWindow, 0, Text{"_AOL_Static"}}.At(second),
      {Role::None, Call::PumpEvents},
      {Role::MdiClient, Call::FindChildWindow, second, Text{"AOL Child"}},
      {Role::ChatRoom, Call::FindChildWindow, 0, Text{"_AOL_Combobox"}},
      {Role::ChatRoom, Call::FindChildWindow, 0, Text{"_AOL_Listbox"}},
      {Role::ChatRoom, Call::FindChildWindow, 0, Text{"_AOL_Static"}},
  }));
}

TEST(HostChatRoom, PostChatLineSendsTextThenCarriageReturnToSecondRichText) {
  for (const std::string& text : {std::string("hello » there"), std::string()}) {
    SCOPED_TRACE(text);
    FakeWindowSystem fake;
    const AolWindows aol = BuildAol(fake);
    const ChatRoomWindows room = AddChatRoom(fake, aol);
    fake.ClearLog();
    PostChatLine(fake, text);
    EXPECT_THAT(fake.Only({Call::SetText, Call::SendChar, Call::PumpEvents}),
                ElementsAreSequence(PostChatLineWalk(text)));
    EXPECT_EQ(fake.Window(room.input).caption, text);
  }
}

TEST(HostChatRoom, PostChatLineWithoutRoomReachesNoWindow) {
  FakeWindowSystem fake;
  const AolWindows aol = BuildAol(fake);
  const WindowHandle half = AddChildWith(fake, aol, {"RICHCNTL", "_AOL_Listbox", "_AOL_Icon"});
  fake.ClearLog();
  PostChatLine(fake, "lost");
  // The text reached no window, so no Enter follows it.
  EXPECT_THAT(fake.Sent(),
              ElementsAreSequence({Sent{Role::None, Call::SetText, Text{"lost"}}.At(0)}));
  EXPECT_EQ(fake.Window(fake.ChildrenOfClass(half, "RICHCNTL")[0]).caption, "");
}

TEST(HostChatRoom, WindowCaptionReadsLengthThenWholeText) {
  FakeWindowSystem fake;
  const WindowHandle window = fake.Add(0, "X", std::string(300, 'a'));
  EXPECT_EQ(WindowCaption(fake, window), std::string(300, 'a'));
  EXPECT_EQ(WindowCaption(fake, fake.Add(0, "X")), "");
  EXPECT_EQ(WindowCaption(fake, 0), "");
}

struct CaptionCase {
  const char* name;
  std::vector<std::string> captions;  // MDI children, front to back
  std::string text;
  int expectedIndex;  // -1: none
};

TEST(HostChatRoom, FindChildByCaptionMatchesLoweredContainment) {
  const std::string longCaption = std::string(195, 'x') + "Bobby";  // 200 characters
  const CaptionCase cases[] = {
      {"lower text finds capitals", {"Other", "BOBBY'S PROFILE"}, "bobby", 1},
      {"capitals find lower case", {"bobby's profile"}, "BOBBY", 0},
      {"accented capitals", {"Éric's Profile"}, "éric", 0},
      {"empty text takes the first", {"First", "Second"}, "", 0},
      {"empty caption contains nothing", {"", "Second"}, "", 1},
      {"no match", {"First", "Second"}, "zed", -1},
      {"name within the first 200 characters", {longCaption}, "bobby", 0},
      {"name past the first 200 characters", {longCaption + "Z"}, "bobbyz", -1},
  };
  for (const CaptionCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeWindowSystem fake;
    const AolWindows aol = BuildAol(fake);
    std::vector<WindowHandle> children;
    for (const std::string& caption : c.captions) children.push_back(AddMdiChild(fake, aol, caption));
    const WindowHandle found = FindChildByCaption(fake, aol.mdi, children[0], c.text);
    EXPECT_EQ(found, c.expectedIndex < 0 ? 0u : children[static_cast<std::size_t>(c.expectedIndex)]);
  }
}

TEST(HostChatRoom, FindChildByCaptionWalksOnlyTheSampleClassAndPumpsBetween) {
  FakeWindowSystem fake;
  const AolWindows aol = BuildAol(fake);
  const WindowHandle first = AddMdiChild(fake, aol, "One");
  fake.Add(aol.mdi, "Other Class", "Target");
  const WindowHandle target = AddMdiChild(fake, aol, "Target");
  fake.ClearLog();
  EXPECT_EQ(FindChildByCaption(fake, aol.mdi, first, "target"), target);
  EXPECT_THAT(fake.Log(), ElementsAreSequence({
      Sent{Role::MdiChild, Call::ReadClassName, 251}.At(first),
      {Role::MdiClient, Call::FindChildWindow, 0, Text{"AOL Child"}},
      Sent{Role::MdiChild, Call::ReadCaption, 201}.At(first),
      {Role::None, Call::PumpEvents},
      {Role::MdiClient, Call::FindChildWindow, first, Text{"AOL Child"}},
      Sent{Role::MdiChild, Call::ReadCaption, 201}.At(target),
  }));
}

TEST(HostChatRoom, FindChildByCaptionWithoutSampleFindsNothing) {
  FakeWindowSystem fake;
  const AolWindows aol = BuildAol(fake);
  AddMdiChild(fake, aol, "Anything");
  EXPECT_EQ(FindChildByCaption(fake, aol.mdi, 0, ""), 0u);
  EXPECT_EQ(FindChildByCaption(fake, 0, aol.mdi, ""), 0u);
}

TEST(HostChatRoom, ClickWindowPressesAndReleasesPumpingAfterEach) {
  FakeWindowSystem fake;
  const WindowHandle box = fake.Add(0, "_AOL_Checkbox", "", Role::IgnoreBox);
  ClickWindow(fake, box);
  EXPECT_THAT(fake.Log(), ElementsAreSequence({{Role::IgnoreBox, Call::ButtonDown},
                                               {Role::None, Call::PumpEvents},
                                               {Role::IgnoreBox, Call::ButtonUp},
                                               {Role::None, Call::PumpEvents}}));
}

TEST(HostTexts, LowersTheCodePageLettersAndKeepsTheRest) {
  const std::pair<std::string, std::string> cases[] = {
      {"JOHN Doe 42!", "john doe 42!"},
      {"ÀÉÎÕÜÞ×ß", "àéîõüþ×ß"},
      {"ŠŒŽŸĀĹŁŃ", "šœžÿāĺłń"},
      {"ΑΒΓΆΏ", "αβγάώ"},
      {"ЁЖЯЂ", "ёжяђ"},
      {"\xff\xc3", "\xff\xc3"},  // malformed bytes pass through
  };
  for (const auto& [text, lowered] : cases) EXPECT_EQ(LowerText(text), lowered) << text;
}

TEST(HostTexts, ContainmentRules) {
  EXPECT_TRUE(ContainsIgnoringCase("John Doe", "JOHN"));
  EXPECT_TRUE(ContainsIgnoringCase("x", ""));
  EXPECT_FALSE(ContainsIgnoringCase("", ""));
  EXPECT_FALSE(ContainsIgnoringCase("", "a"));
  EXPECT_FALSE(ContainsIgnoringCase("Bob", "Bobby"));
}

}  // namespace
}  // namespace vornic::testing
