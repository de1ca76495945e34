// Win32WindowSystem against real windows of this process.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "win32/win32_window_system.h"
#include "win32/window_handles.h"

namespace vornic {
namespace {

// Each test gets its own frame window, made in SetUp and destroyed in TearDown, so no handle
// carries over from one test to the next. The frame is never shown; it only has to exist as a
// parent and as a target for messages.
class RealWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    // Loading the library registers the "RichEdit20A" class, without which the transcript test
    // could not create its control. It is left loaded for the life of the process.
    LoadLibraryW(L"riched20.dll");
    WNDCLASSW frameClass{};
    frameClass.lpfnWndProc = DefWindowProcW;
    frameClass.hInstance = GetModuleHandleW(nullptr);
    frameClass.lpszClassName = L"VornicTestFrame";
    // The class stays registered for the process, so this call succeeds for the first test and
    // fails for later ones. The result is ignored because CreateWindowW finds the class either
    // way.
    RegisterClassW(&frameClass);
    frame_ = CreateWindowW(L"VornicTestFrame", L"frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                           nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(frame_, nullptr);
  }
  // Destroying the frame destroys its remaining children too, so tests need not clean up what
  // Child made.
  void TearDown() override { DestroyWindow(frame_); }
  // Children are hidden unless the style asks for WS_VISIBLE, and a failed creation comes back as
  // null.
  HWND Child(const wchar_t* className, const wchar_t* caption, DWORD style = 0) {
    return CreateWindowW(className, caption, WS_CHILD | style, 0, 0, 100, 100, frame_, nullptr,
                         nullptr, nullptr);
  }
  HWND frame_ = nullptr;
  Win32WindowSystem windows_;
};

TEST_F(RealWindows, FindsChildrenInCreationOrderAndNothingUnderZero) {
  HWND first = Child(L"Static", L"one");
  HWND second = Child(L"Static", L"two");
  WindowHandle parent = FromHwnd(frame_);
  EXPECT_EQ(windows_.FindChildWindow(parent, 0, "Static"), FromHwnd(first));
  // Passing the last hit back as the second argument continues the search behind it, so a caller
  // can walk all children until 0 comes back.
  EXPECT_EQ(windows_.FindChildWindow(parent, FromHwnd(first), "Static"), FromHwnd(second));
  EXPECT_EQ(windows_.FindChildWindow(parent, FromHwnd(second), "Static"), 0u);
  // FindWindowExW takes a null parent to mean the desktop, which would find the top-level frame. A
  // zero parent must find nothing here, or a lost handle would lead to unrelated windows.
  EXPECT_EQ(windows_.FindChildWindow(0, 0, "VornicTestFrame"), 0u);
  EXPECT_EQ(windows_.FindTopWindow("VornicTestFrame"), parent);
  EXPECT_EQ(windows_.ReadClassName(FromHwnd(first), 250), "Static");
}

TEST_F(RealWindows, CaptionReadsRespectTheBuffer) {
  HWND window = Child(L"Static", L"Welcome, Owner!");
  EXPECT_EQ(windows_.CaptionLength(FromHwnd(window)), 15);
  EXPECT_EQ(windows_.ReadCaption(FromHwnd(window), 16), "Welcome, Owner!");
  // The size counts the terminating null: 16 holds all 15 characters, while 9 leaves room for the
  // eight of "Welcome,".
  EXPECT_EQ(windows_.ReadCaption(FromHwnd(window), 9), "Welcome,");
  EXPECT_EQ(windows_.ReadCaption(0, 200), "");
}

TEST_F(RealWindows, TextAndListMessages) {
  HWND list = Child(L"ListBox", L"");
  SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Bobby"));
  SendMessageW(list, LB_SETITEMDATA, 0, 0x20000010);
  EXPECT_EQ(windows_.ListCount(FromHwnd(list)), 1);
  EXPECT_EQ(windows_.ListItemData(FromHwnd(list), 0), 0x20000010);
  // The list has one item, so index 5 gives the list box's error value, -1, and not a stored
  // number.
  EXPECT_EQ(windows_.ListItemData(FromHwnd(list), 5), -1);
  windows_.ListSelect(FromHwnd(list), 0);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 0);

  HWND box = Child(L"Button", L"Ignore", BS_AUTOCHECKBOX | WS_VISIBLE);
  EXPECT_EQ(windows_.CheckState(FromHwnd(box)), 0);
  SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(windows_.CheckState(FromHwnd(box)), 1);

  HWND edit = Child(L"Edit", L"");
  // The argument is UTF-8: C3 A9 must arrive as U+00E9 and C2 BB as U+00BB, so the text is read
  // back through the wide call.
  windows_.SetText(FromHwnd(edit), "caf\xC3\xA9 \xC2\xBB");
  wchar_t text[32] = {};
  GetWindowTextW(edit, text, 32);
  EXPECT_EQ(std::wstring(text), L"caf\u00e9 \u00bb");
}

// The in-memory window system of the native tests answers these the same
// way (tests/native/fake_window_system_test.cpp).
TEST_F(RealWindows, AnswersOfWindowsThatAreGoneAndOfIndexesPastTheEnd) {
  HWND list = Child(L"ListBox", L"");
  SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Bobby"));
  windows_.ListSelect(FromHwnd(list), 0);
  windows_.ListSelect(FromHwnd(list), 5);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 0);
  // An index of -1 clears the selection, unlike index 5 above, which leaves item 0 selected.
  windows_.ListSelect(FromHwnd(list), -1);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), LB_ERR);

  HWND box = Child(L"Button", L"Ignore", BS_AUTOCHECKBOX | WS_VISIBLE);
  const WindowHandle gone = FromHwnd(box);
  EXPECT_EQ(windows_.CheckState(gone), 0);
  DestroyWindow(box);
  // A destroyed box answers -1, which keeps it apart from the 0 of a box that is there but not
  // ticked.
  EXPECT_EQ(windows_.CheckState(gone), -1);
  EXPECT_EQ(windows_.CheckState(0), -1);
  EXPECT_EQ(windows_.ListCount(gone), -1);
  EXPECT_FALSE(windows_.SetText(gone, "lost"));
  // A window that is gone is no hang: the next message still goes.
  EXPECT_EQ(windows_.ListCount(FromHwnd(list)), 1);
}

TEST_F(RealWindows, RichEditTextComesBackWholeWithAStampThatFollowsIt) {
  HWND transcript = Child(L"RichEdit20A", L"", ES_MULTILINE);
  ASSERT_NE(transcript, nullptr);
  auto append = [&](const char* text) {
    SendMessageA(transcript, EM_SETSEL, -1, -1);
    SendMessageA(transcript, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text));
  };
  append("Bob:\thi\rAl:\tyo\r");
  WindowHandle edit = FromHwnd(transcript);
  const auto first = windows_.ReadEditText(edit);
  ASSERT_TRUE(first.has_value());
  std::string flat = first->text;
  // Line ends may be read back as CR or LF, so both are made CR before the lines are looked for.
  for (char& c : flat) c = c == '\n' ? '\r' : c;
  EXPECT_NE(flat.find("Bob:\thi\r"), std::string::npos) << first->text;
  EXPECT_NE(flat.find("Al:\tyo\r"), std::string::npos) << first->text;
  EXPECT_EQ(windows_.ReadEditText(edit)->stamp, first->stamp);

  // A full history: the oldest line goes as an equally long one comes.
  SendMessageA(transcript, EM_SETSEL, 0, 8);
  // The range 0 to 8 is exactly "Bob:\thi\r", and "Cyd:\tho\r" has eight characters too. The total
  // length therefore stays equal, and only a stamp that depends on the content can show the
  // change.
  SendMessageA(transcript, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(""));
  append("Cyd:\tho\r");
  const auto replaced = windows_.ReadEditText(edit);
  ASSERT_TRUE(replaced.has_value());
  EXPECT_EQ(replaced->text.size(), first->text.size());
  EXPECT_NE(replaced->stamp, first->stamp);
  EXPECT_NE(replaced->text.find("Cyd:\tho"), std::string::npos) << replaced->text;

  // Longer than any buffer the last read suggested: read whole all the same.
  std::string many;
  // The lines run from 12 to 15 characters and add up to 28,890, against the 15 characters held
  // before.
  for (int i = 0; i < 2000; ++i) many += "Dee:\tline " + std::to_string(i) + "\r";
  append(many.c_str());
  const auto longer = windows_.ReadEditText(edit);
  ASSERT_TRUE(longer.has_value());
  EXPECT_NE(longer->text.find("Dee:\tline 1999"), std::string::npos);

  DestroyWindow(transcript);
  EXPECT_FALSE(windows_.ReadEditText(edit).has_value());
}

TEST_F(RealWindows, SleepUntilEventWakesForAPostedMessage) {
  // Emptying the queue first leaves the posted WM_USER as the event meant to end the sleep.
  windows_.PumpEvents();
  PostMessageW(frame_, WM_USER, 0, 0);
  double start = windows_.MonotonicSeconds();
  windows_.SleepUntilEvent(60.0);
  // The limit of 30 seconds is half the requested sleep, so a slow machine passes but a sleep that
  // runs its full time does not.
  EXPECT_LT(windows_.MonotonicSeconds() - start, 30.0);
  windows_.PumpEvents();
  double day = windows_.TimeOfDay();
  EXPECT_GE(day, 0.0);
  EXPECT_LT(day, 86400.0);
}

}  // namespace
}  // namespace vornic
