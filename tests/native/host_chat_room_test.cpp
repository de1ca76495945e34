/*
 * Checks how a chat room is found among the AOL client's child windows, how a line is posted into
 * its input box, and the small window and text helpers beside that. Each window test builds its
 * own fake window system, runs one or more operations, and compares the recorded calls or the
 * windows' final state. The posting tests also play the owner, changing the input box between two
 * messages, to show that a draft survives a notice. The last two tests need no windows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_window_system.h"
#include "host/chat_line.h"
#include "host/chat_room.h"
#include "message_sequences.h"
#include "state/text.h"

namespace vornic::testing {
namespace {

// An MDI child with the given control classes, at the back.
WindowHandle AddChildWith(FakeWindowSystem& fake, const AolWindows& aol,
                          const std::vector<std::string>& classes) {
  // The caption is the same for every child, including those that must be refused, so the control
  // classes alone decide.
  const WindowHandle child = AddMdiChild(fake, aol, "room");
  for (const std::string& cls : classes) fake.Add(child, cls);
  return child;
}

// One set of controls and which of the two searches accepts it. The searches differ in what they
// need: LocateChatRoom wants the rich text, list, icon and static, LocateChatRoomWithCombo the
// combo box, list and static.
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
    // Each case has a client of its own with this one child, so a refusal shows as 0 and no other
    // room can take its place.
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
  // New children go to the back, so the room added first is in front of the second. The welcome
  // window stands before both and is passed over.
  EXPECT_EQ(LocateChatRoom(fake), back.window);
  fake.BringToFront(front.window);
  EXPECT_EQ(LocateChatRoom(fake), front.window);
  EXPECT_EQ(LocateChatRoomWithCombo(fake), front.window);
}

TEST(HostChatRoom, NoAolClientGivesZero) {
  FakeWindowSystem fake;
  EXPECT_EQ(LocateChatRoom(fake), 0u);
  EXPECT_EQ(LocateChatRoomWithCombo(fake), 0u);
  // The combo search pumps events between children; without a client there is no child to move on
  // from.
  EXPECT_EQ(fake.Count(Call::PumpEvents), 0);
}

TEST(HostChatRoom, LocateMakesAllFourLookupsAndNeverPumps) {
  FakeWindowSystem fake;
  const AolWindows aol = BuildAol(fake);
  // This child has a list but no rich text, so the first lookup already rules it out. The log
  // below still expects the other three lookups on it.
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
  // The search moves on by passing the previous child as the place to continue from. The first two
  // children share a role, so At pins each lookup to its window; without it, asking the same child
  // twice would look the same.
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

// A client whose input box sends its text to `sent` on Enter.
struct PostRig {
  // The callback holds a pointer to this rig, so a rig must stay where it was built and not be
  // copied or moved.
  PostRig() {
    fake.onEnter = [this](WindowHandle, const std::string& text) { sent.push_back(text); };
  }
  // Must stay ahead of aol and room, whose initializers build their windows in it; members are
  // initialized in the order they are declared.
  FakeWindowSystem fake;
  AolWindows aol = BuildAol(fake);
  ChatRoomWindows room = AddChatRoom(fake, aol);
  std::vector<std::string> sent;
  std::string& box() { return fake.Window(room.input).caption; }
};

TEST(HostChatRoom, PostChatLineSendsTextThenCarriageReturnToSecondRichText) {
  for (const std::string& text : {std::string("hello » there"), std::string()}) {
    SCOPED_TRACE(text);
    PostRig rig;
    rig.fake.ClearLog();
    // True for the empty text as well: the result tells that the room was reached, not that the
    // client sent something.
    EXPECT_TRUE(PostChatLine(rig.fake, kFrontRoom, text));
    EXPECT_THAT(rig.fake.Sent(), ElementsAreSequence(PostChatLineWalk(text)));
    // An empty box sends nothing, as in the client.
    EXPECT_EQ(rig.sent, text.empty() ? std::vector<std::string>{} : std::vector{text});
    EXPECT_EQ(rig.box(), "");
  }
}

TEST(HostChatRoom, PostChatLineGoesToTheRoomItIsGivenOrNowhere) {
  PostRig rig;
  const ChatRoomWindows front = AddChatRoom(rig.fake, rig.aol, "Front");
  rig.fake.BringToFront(front.window);
  std::vector<WindowHandle> sentFrom;
  // Takes the place of the rig's own recorder, since here the input box that got the Enter matters
  // and not the text.
  rig.fake.onEnter = [&](WindowHandle input, const std::string&) { sentFrom.push_back(input); };
  EXPECT_TRUE(PostChatLine(rig.fake, rig.room.window, "to the back room"));
  EXPECT_TRUE(PostChatLine(rig.fake, kFrontRoom, "to the front"));
  EXPECT_EQ(sentFrom, (std::vector{rig.room.input, front.input}));

  rig.fake.Remove(rig.room.window);
  rig.fake.ClearLog();
  // The front room is still open, but a line meant for a closed room must not end up there.
  EXPECT_FALSE(PostChatLine(rig.fake, rig.room.window, "lost"));
  EXPECT_THAT(rig.fake.Sent(), ElementsAreSequence({}));
}

TEST(HostChatRoom, PostChatLineWithoutRoomReachesNoWindow) {
  FakeWindowSystem fake;
  const AolWindows aol = BuildAol(fake);
  // Without a static this is not a room, though it has a rich text box that a line could be typed
  // into. The last check shows that box untouched.
  const WindowHandle half = AddChildWith(fake, aol, {"RICHCNTL", "_AOL_Listbox", "_AOL_Icon"});
  fake.ClearLog();
  EXPECT_FALSE(PostChatLine(fake, kFrontRoom, "lost"));
  EXPECT_THAT(fake.Sent(), ElementsAreSequence({}));
  EXPECT_EQ(fake.Window(fake.ChildrenOfClass(half, "RICHCNTL")[0]).caption, "");
}

// What the owner is typing stays his, whatever comes between our messages.
TEST(HostChatRoom, PostChatLineKeepsTheOwnersTyping) {
  const std::string notice = "<b>»»» User [ Bob ] stfu!";
  {
    SCOPED_TRACE("a half-typed line is put back, caret at its end");
    PostRig rig;
    rig.box() = "hello évery";
    rig.fake.ClearLog();
    PostChatLine(rig.fake, kFrontRoom, notice);
    // The caret position counts characters: "hello évery" has 11, though it takes 12 bytes in
    // UTF-8.
    EXPECT_THAT(rig.fake.Sent(),
                ElementsAreSequence(PostChatLineWalk(notice) + RestoreDraftWalk("hello évery", 11)));
    EXPECT_EQ(rig.sent, std::vector{notice});
    EXPECT_EQ(rig.box(), "hello évery");
    EXPECT_EQ(rig.fake.Window(rig.room.input).caret, 11);
  }
  {
    SCOPED_TRACE("a key typed into the notice before its Enter: set again, the key kept");
    PostRig rig;
    // The key below goes in at byte 9, just behind the opening tag (3 bytes) and the three » (2
    // bytes each), so it does not cut a character in two.
    rig.box() = "hel";
    // Before the read-back: the owner's "l" lands in the notice, where the
    // caret happened to be.
    rig.fake.BeforeMessage([&] { rig.box().insert(9, "l"); }, 2);
    PostChatLine(rig.fake, kFrontRoom, notice);
    EXPECT_EQ(rig.sent, std::vector{notice});
    // The stray key is taken out of the notice and added to the end of the draft: "hel" and "l"
    // make "hell".
    EXPECT_EQ(rig.box(), "hell");
    EXPECT_EQ(rig.fake.Count(Call::SetText), 3);  // twice the notice, once the draft
  }
  {
    SCOPED_TRACE("a key typed between the Enter and the draft's return follows the draft");
    PostRig rig;
    rig.box() = "hel";
    // Right after the Enter, the owner's "l" lands in the emptied box.
    rig.fake.BeforeMessage([&] { rig.box() += "l"; }, 4);
    PostChatLine(rig.fake, kFrontRoom, notice);
    EXPECT_EQ(rig.sent, std::vector{notice});
    // The box already holds "l" when the draft returns, so the draft has to go in front of it;
    // putting back only "hel" would lose the key.
    EXPECT_EQ(rig.box(), "hell");
    EXPECT_EQ(rig.fake.Window(rig.room.input).caret, 4);
  }
  {
    SCOPED_TRACE("an earlier notice the client never sent is not put back");
    PostRig rig;
    rig.box() = "<b>»»» earlier notice left in the box";
    // The last argument is the notice posted before. A box that still holds exactly that text
    // holds no typing of the owner's, so there is no draft to restore.
    PostChatLine(rig.fake, kFrontRoom, notice, "<b>»»» earlier notice left in the box");
    EXPECT_EQ(rig.sent, std::vector{notice});
    EXPECT_EQ(rig.box(), "");
  }
  {
    SCOPED_TRACE("a client that cuts at its input limit takes the cut form at once");
    PostRig rig;
    rig.fake.Window(rig.room.input).textLimit = 20;
    PostChatLine(rig.fake, kFrontRoom, notice);
    EXPECT_EQ(rig.sent, std::vector{FirstChars(notice, 20)});
    // The text read back is shorter than the notice, but that is the client's limit and not the
    // owner's typing. Setting it again would be cut the same way, so one SetText must be enough.
    EXPECT_EQ(rig.fake.Count(Call::SetText), 1);
  }
}

TEST(HostChatRoom, WindowCaptionReadsLengthThenWholeText) {
  FakeWindowSystem fake;
  // At 300 characters the caption would come back cut if it were read into a buffer of 256. The
  // two checks after it cover a window without a caption and no window at all.
  const WindowHandle window = fake.Add(0, "X", std::string(300, 'a'));
  EXPECT_EQ(WindowCaption(fake, window), std::string(300, 'a'));
  EXPECT_EQ(WindowCaption(fake, fake.Add(0, "X")), "");
  EXPECT_EQ(WindowCaption(fake, 0), "");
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

// The cases cover letters whose lower case lies at different distances. Ÿ goes down to ÿ, and in
// pairs such as Āā and Ĺĺ the capital is even in one and odd in the other. The sign × sits among
// the Latin-1 capitals, where the usual step of 32 would turn it into ÷, so it has to stay, as
// does ß.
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
  // An empty text contains nothing, not even the empty string, unlike std::string::find, which
  // would find it at 0. A text that is not empty does contain it.
  EXPECT_FALSE(ContainsIgnoringCase("", ""));
  EXPECT_FALSE(ContainsIgnoringCase("", "a"));
  EXPECT_FALSE(ContainsIgnoringCase("Bob", "Bobby"));
}

}  // namespace
}  // namespace vornic::testing
