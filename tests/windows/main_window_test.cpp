// The main bar on a real window of this process: its warning about list
// files, and what a press and release on its labels do.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "ui/layout.h"
#include "ui/main_window.h"

namespace vornic {
namespace {

struct TooltipSearch {
  HWND owner;
  HWND found = nullptr;
};

// An enumeration callback is called with the system's convention (stdcall on
// 32-bit x86), which a lambda's own does not have: a named CALLBACK it is.
BOOL CALLBACK TakeOwnersTooltip(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<TooltipSearch*>(data);
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (std::wstring(name) == TOOLTIPS_CLASSW && GetWindow(window, GW_OWNER) == search->owner) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

// The tooltip control that belongs to `owner`, or null.
HWND TooltipOf(HWND owner) {
  TooltipSearch search{owner};
  EnumThreadWindows(GetCurrentThreadId(), TakeOwnersTooltip, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::wstring TipText(HWND tip, HWND owner) {
  wchar_t text[1024] = {};
  TOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = owner;
  tool.uId = 1;
  tool.lpszText = text;
  SendMessageW(tip, TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(&tool));
  return text;
}

TEST(MainWindow, StorageWarningIsATooltipOverTheVersionAndGoesAway) {
  MainWindow bar({});
  ASSERT_TRUE(bar.Create(GetModuleHandleW(nullptr)));
  EXPECT_EQ(TooltipOf(bar.handle()), nullptr) << "a tooltip before any warning";

  const std::wstring warning = L"Cannot save C:\\Users\\Ann\\AppData\\Local\\Vornic\\word.txt.";
  bar.ShowWarning(warning);
  HWND tip = TooltipOf(bar.handle());
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(TipText(tip, bar.handle()), warning);
  EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);

  bar.ShowWarning(L"");
  EXPECT_EQ(TipText(tip, bar.handle()), L"");
}

// A point on the bar's client area, given in twips.
LPARAM At(int leftTwips, int topTwips) {
  const int dpi = DisplayDpi();
  return MAKELPARAM(TwipsToPixels(leftTwips, dpi), TwipsToPixels(topTwips, dpi));
}

struct ClickedBar {
  int openStats = 0;
  int exits = 0;
  MainWindow bar{{.openStats = [this] { ++openStats; }, .exit = [this] { ++exits; }}};
};

constexpr int kStatsMiddle = 1380, kExitMiddle = 1900, kLabelLine = 120;

TEST(MainWindow, StatsAndExitActOnPressAndReleaseOverTheSameLabel) {
  ClickedBar clicked;
  ASSERT_TRUE(clicked.bar.Create(GetModuleHandleW(nullptr)));
  HWND bar = clicked.bar.handle();

  SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, At(kStatsMiddle, kLabelLine));
  EXPECT_EQ(GetCapture(), bar) << "the press captures the mouse";
  EXPECT_EQ(clicked.openStats, 0) << "Stats acted on the press";
  SendMessageW(bar, WM_LBUTTONUP, 0, At(kStatsMiddle, kLabelLine));
  EXPECT_EQ(clicked.openStats, 1);
  EXPECT_EQ(GetCapture(), nullptr);

  SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, At(kExitMiddle, kLabelLine));
  SendMessageW(bar, WM_LBUTTONUP, 0, At(kExitMiddle, kLabelLine));
  EXPECT_EQ(clicked.exits, 1);
  EXPECT_EQ(clicked.openStats, 1);
}

TEST(MainWindow, APressReleasedElsewhereOrLosingTheCaptureDoesNothing) {
  ClickedBar clicked;
  ASSERT_TRUE(clicked.bar.Create(GetModuleHandleW(nullptr)));
  HWND bar = clicked.bar.handle();

  // Pressed on Stats, released on Exit.
  SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, At(kStatsMiddle, kLabelLine));
  SendMessageW(bar, WM_LBUTTONUP, 0, At(kExitMiddle, kLabelLine));
  // Pressed on Exit, the capture taken away, released on Exit.
  SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, At(kExitMiddle, kLabelLine));
  ReleaseCapture();
  SendMessageW(bar, WM_LBUTTONUP, 0, At(kExitMiddle, kLabelLine));
  // A release with no press before it.
  SendMessageW(bar, WM_LBUTTONUP, 0, At(kStatsMiddle, kLabelLine));

  EXPECT_EQ(clicked.openStats, 0);
  EXPECT_EQ(clicked.exits, 0);
  EXPECT_EQ(GetCapture(), nullptr);
}

// Setup asks a running Vornic to end by closing its bar: that runs Exit,
// the one way the program ends, and nothing else (the bar stays until Exit
// ends the program).
TEST(MainWindow, ARequestToCloseRunsExit) {
  ClickedBar clicked;
  ASSERT_TRUE(clicked.bar.Create(GetModuleHandleW(nullptr)));
  HWND bar = clicked.bar.handle();
  SendMessageW(bar, WM_CLOSE, 0, 0);
  EXPECT_EQ(clicked.exits, 1);
  EXPECT_EQ(clicked.openStats, 0);
  EXPECT_TRUE(IsWindow(bar));
}

}  // namespace
}  // namespace vornic
