#pragma once
// frmMain: the thin black bar with the product name, the version, Stats and
// Exit, and a menu on a right-click (or the menu key, or Shift+F10, while
// the bar has the focus): the Lists and Report windows, Stats, today's
// moderation log and Exit. The running program's state lives in ProgramState, not in
// hidden controls, so nothing of it can ever show on screen.
#include <functional>
#include <string>

#include "ui/area_tooltip.h"
#include "ui/labels.h"
#include "ui/popup_window.h"

namespace vornic {

// The bar's window class, by which a second start finds the running copy.
inline constexpr wchar_t kMainWindowClass[] = L"VornicMain";

class MainWindow {
 public:
  struct Actions {
    std::function<void()> openStats;      // click on Stats
    std::function<void()> exit;           // click on Exit
    std::function<void()> openLists;      // the menu's "Lists..."
    std::function<void()> openReport;     // the menu's "Report..."
    std::function<void()> openTodaysLog;  // the menu's "Today's log"
  };

  // `practice`: the practice profile's bar (win32/profile.h), which says so.
  explicit MainWindow(Actions actions, bool practice = false);
  // Creates the window hidden; false when the system refuses.
  bool Create(HINSTANCE instance);
  HWND handle() const { return window_.get(); }
  // First showing: centred on the screen and topmost.
  void ShowCentred();
  // Something the owner must know (a list that is not stored, a client that
  // refuses Vornic's messages): the version gives way to a red "!" whose
  // tooltip is `warning`; an empty warning brings the version back.
  void ShowWarning(const std::wstring& warning);
  // Raid mode (commands/raid_watch.h): while it lasts the name gives way to
  // "RAID" in orange, seen at a glance.
  void ShowRaidMode(bool raiding);
  // Today's count of the watching guards' would-catches ("3 would-catch
  // today"), on the name's tooltip; an empty text shows none.
  void ShowWouldCatch(const std::wstring& count);

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  std::span<const Label> Labels() const;
  void Run(Action action);
  // The menu at `lParam` of WM_CONTEXTMENU: the pointer, or (-1) the bar.
  void ShowMenu(LPARAM lParam);

  Actions actions_;
  UniqueWindow window_;
  int dpi_ = 96;
  bool warned_ = false;
  bool practice_ = false;
  bool raiding_ = false;
  LabelClick click_;
  AreaTooltip warningTip_;
  AreaTooltip practiceTip_;  // over the name: practice, and the would-catch count
};

}  // namespace vornic
