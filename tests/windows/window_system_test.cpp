// Win32WindowSystem against real windows of this process.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "win32/win32_window_system.h"
#include "win32/window_handles.h"

namespace vornic {
namespace {

class RealWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadLibraryW(L"riched20.dll");
    WNDCLASSW frameClass{};
    frameClass.lpfnWndProc = DefWindowProcW;
    frameClass.hInstance = GetModuleHandleW(nullptr);
    frameClass.lpszClassName = L"VornicTestFrame";
    RegisterClassW(&frameClass);
    frame_ = CreateWindowW(L"VornicTestFrame", L"frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                           nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(frame_, nullptr);
  }
  void TearDown() override { DestroyWindow(frame_); }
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
  EXPECT_EQ(windows_.FindChildWindow(parent, FromHwnd(first), "Static"), FromHwnd(second));
  EXPECT_EQ(windows_.FindChildWindow(parent, FromHwnd(second), "Static"), 0u);
  EXPECT_EQ(windows_.FindChildWindow(0, 0, "VornicTestFrame"), 0u);
  EXPECT_EQ(windows_.FindTopWindow("VornicTestFrame"), parent);
  EXPECT_EQ(windows_.ReadClassName(FromHwnd(first), 250), "Static");
}

TEST_F(RealWindows, CaptionReadsRespectTheBuffer) {
  HWND window = Child(L"Static", L"Welcome, Owner!");
  EXPECT_EQ(windows_.CaptionLength(FromHwnd(window)), 15);
  EXPECT_EQ(windows_.ReadCaption(FromHwnd(window), 16), "Welcome, Owner!");
  EXPECT_EQ(windows_.ReadCaption(FromHwnd(window), 9), "Welcome,");
  EXPECT_EQ(windows_.ReadCaption(0, 200), "");
}

TEST_F(RealWindows, TextAndListMessages) {
  HWND list = Child(L"ListBox", L"");
  SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Bobby"));
  SendMessageW(list, LB_SETITEMDATA, 0, 0x20000010);
  EXPECT_EQ(windows_.ListCount(FromHwnd(list)), 1);
  EXPECT_EQ(windows_.ListItemData(FromHwnd(list), 0), 0x20000010);
  EXPECT_EQ(windows_.ListItemData(FromHwnd(list), 5), -1);
  windows_.ListSelect(FromHwnd(list), 0);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 0);

  HWND box = Child(L"Button", L"Ignore", BS_AUTOCHECKBOX | WS_VISIBLE);
  EXPECT_EQ(windows_.CheckState(FromHwnd(box)), 0);
  SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(windows_.CheckState(FromHwnd(box)), 1);

  HWND edit = Child(L"Edit", L"");
  windows_.SetText(FromHwnd(edit), "caf\xC3\xA9 \xC2\xBB");
  wchar_t text[32] = {};
  GetWindowTextW(edit, text, 32);
  EXPECT_EQ(std::wstring(text), L"caf\u00e9 \u00bb");
}

TEST_F(RealWindows, RichEditLinesComeBackWithTheirBreaks) {
  HWND transcript = Child(L"RichEdit20A", L"", ES_MULTILINE);
  ASSERT_NE(transcript, nullptr);
  SendMessageA(transcript, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("Bob:\thi\rAl:\tyo\r"));
  WindowHandle edit = FromHwnd(transcript);
  EXPECT_EQ(windows_.EditLineCount(edit), 3);
  std::string first = windows_.EditLine(edit, 0);
  EXPECT_EQ(first.substr(0, 7), "Bob:\thi");
  EXPECT_EQ(windows_.EditLine(edit, 1).substr(0, 6), "Al:\tyo");
  // The last line holds only the document's closing paragraph mark, if anything.
  EXPECT_EQ(windows_.EditLine(edit, 2).find_first_not_of("\r\n"), std::string::npos);
  // A paragraph's line ends in its break.
  ASSERT_GT(first.size(), 7u);
  EXPECT_TRUE(first[7] == '\r' || first[7] == '\n');
}

TEST_F(RealWindows, SleepUntilEventWakesForAPostedMessage) {
  windows_.PumpEvents();
  PostMessageW(frame_, WM_USER, 0, 0);
  double start = windows_.MonotonicSeconds();
  windows_.SleepUntilEvent(60.0);
  EXPECT_LT(windows_.MonotonicSeconds() - start, 30.0);
  windows_.PumpEvents();
  double day = windows_.TimeOfDay();
  EXPECT_GE(day, 0.0);
  EXPECT_LT(day, 86400.0);
}

}  // namespace
}  // namespace vornic
