// The main bar's warning about list files, on a real window of this process.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "ui/main_window.h"

namespace vornic {
namespace {

// The tooltip control that belongs to `owner`, or null.
HWND TooltipOf(HWND owner) {
  struct Search {
    HWND owner;
    HWND found = nullptr;
  } search{owner};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM data) -> BOOL {
        auto* search = reinterpret_cast<Search*>(data);
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        if (std::wstring(name) == TOOLTIPS_CLASSW && GetWindow(window, GW_OWNER) == search->owner) {
          search->found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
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

}  // namespace
}  // namespace vornic
