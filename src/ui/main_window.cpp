#include "ui/main_window.h"

#include <utility>

#include "ui/window_ops.h"

namespace vornic {
namespace {

constexpr PopupLook kLook{kMainWindowClass, L"Vornic", 2160, 225, Rgb(0, 0, 0), 1};

constexpr Color kRed = Rgb(255, 0, 0);
constexpr Label kName{L"Vornic", {0, 0, 855, 375}, SystemColor(COLOR_BTNFACE), 39, kLeftLine,
                      Action::Drag};
constexpr Label kVersion{L"1.0", {840, 0, 255, 255}, SystemColor(COLOR_GRAYTEXT), 27, kLeftLine,
                         Action::Drag};
// In the version's place while there is a warning, which its tooltip tells.
constexpr Label kWarningSign{L"!", kVersion.place, kRed, 39, kCentredLine, Action::Drag};
constexpr Label kStats{L"Stats", {1080, 0, 615, 255}, kRed, 39, kCentredLine, Action::OpenStats};
constexpr Label kExit{L"Exit", {1680, 0, 495, 255}, kRed, 39, kCentredLine, Action::Exit};

// The name is taller than the bar and is cut off at its lower edge; Exit
// reaches past its right edge.
constexpr Label kBar[] = {kName, kVersion, kStats, kExit};
constexpr Label kWarnedBar[] = {kName, kWarningSign, kStats, kExit};
// The practice profile's bar says so where the name stands, in yellow.
constexpr Label kPracticeName{L"Practice", kName.place, Rgb(255, 255, 0), 39, kLeftLine,
                              Action::Drag};
constexpr Label kPracticeBar[] = {kPracticeName, kVersion, kStats, kExit};
constexpr Label kPracticeWarnedBar[] = {kPracticeName, kWarningSign, kStats, kExit};
// Raid mode says so where the name stands, in orange, also on the practice
// bar: it is what the owner must see first.
constexpr Label kRaidName{L"RAID", kName.place, Rgb(255, 140, 0), 39, kLeftLine, Action::Drag};
constexpr Label kRaidBar[] = {kRaidName, kVersion, kStats, kExit};
constexpr Label kRaidWarnedBar[] = {kRaidName, kWarningSign, kStats, kExit};
constexpr wchar_t kPracticeTip[] =
    L"Practice: this Vornic has settings, lists and logs of its own, apart from yours";

// The bar's menu: Stats and Exit do what their labels do.
struct MenuItem {
  const wchar_t* text;  // null for a separator
  Action action;
};
constexpr MenuItem kMenu[] = {
    {L"&Lists\u2026", Action::OpenLists},
    {L"&Report\u2026", Action::OpenReport},
    {L"&Stats", Action::OpenStats},
    {L"&Today's log", Action::OpenTodaysLog},
    {nullptr, Action::None},
    {L"E&xit", Action::Exit},
};

}  // namespace

MainWindow::MainWindow(Actions actions, bool practice)
    : actions_(std::move(actions)), practice_(practice) {}

bool MainWindow::Create(HINSTANCE instance) {
  dpi_ = DisplayDpi();
  window_.reset(CreatePopup(instance, kLook, dpi_, Procedure, this));
  if (handle() && practice_) practiceTip_.Set(handle(), ToPixels(kName.place, dpi_), kPracticeTip);
  return handle() != nullptr;
}

std::span<const Label> MainWindow::Labels() const {
  if (raiding_) return warned_ ? std::span<const Label>(kRaidWarnedBar) : kRaidBar;
  if (practice_) return warned_ ? std::span<const Label>(kPracticeWarnedBar) : kPracticeBar;
  if (warned_) return kWarnedBar;
  return kBar;
}

void MainWindow::ShowCentred() {
  RECT frame;
  GetWindowRect(handle(), &frame);
  int width = frame.right - frame.left, height = frame.bottom - frame.top;
  int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  SetWindowPos(handle(), HWND_TOPMOST, left, top, 0, 0, SWP_NOSIZE);
  ShowWindow(handle(), SW_SHOW);
  UpdateWindow(handle());
}

void MainWindow::ShowWarning(const std::wstring& warning) {
  warned_ = !warning.empty();
  warningTip_.Set(handle(), ToPixels(kVersion.place, dpi_), warning);
  InvalidateRect(handle(), nullptr, TRUE);
}

void MainWindow::ShowRaidMode(bool raiding) {
  raiding_ = raiding;
  InvalidateRect(handle(), nullptr, TRUE);
}

void MainWindow::ShowWouldCatch(const std::wstring& count) {
  std::wstring tip = practice_ ? kPracticeTip : L"";
  if (!count.empty()) tip += (tip.empty() ? L"" : L"\n") + count;
  practiceTip_.Set(handle(), ToPixels(kName.place, dpi_), tip);
}

void MainWindow::Run(Action action) {
  const std::function<void()>* run = nullptr;
  switch (action) {
    case Action::OpenStats: run = &actions_.openStats; break;
    case Action::Exit: run = &actions_.exit; break;
    case Action::OpenLists: run = &actions_.openLists; break;
    case Action::OpenReport: run = &actions_.openReport; break;
    case Action::OpenTodaysLog: run = &actions_.openTodaysLog; break;
    default: break;
  }
  if (run && *run) (*run)();
}

void MainWindow::ShowMenu(LPARAM lParam) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  for (std::size_t i = 0; i < std::size(kMenu); ++i) {
    if (kMenu[i].text) {
      AppendMenuW(menu, MF_STRING, i + 1, kMenu[i].text);
    } else {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    }
  }
  POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  if (lParam == -1) {
    // From the keyboard: below the bar's left end.
    RECT bar;
    GetWindowRect(handle(), &bar);
    at = POINT{bar.left, bar.bottom};
  }
  // A menu closes when the pointer clicks elsewhere only while its owner is
  // the foreground window; the message after it lets the system see it
  // closed.
  SetForegroundWindow(handle());
  const UINT chosen = static_cast<UINT>(TrackPopupMenu(
      menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, handle(), nullptr));
  PostMessageW(handle(), WM_NULL, 0, 0);
  DestroyMenu(menu);
  if (chosen >= 1 && chosen <= std::size(kMenu)) Run(kMenu[chosen - 1].action);
}

LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam,
                                       LPARAM lParam) {
  MainWindow* bar = WindowSelf<MainWindow>(window, message, lParam);
  if (!bar) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_PAINT: {
      const ScopedPaint paint(window);
      PaintLabels(paint.dc(), bar->Labels(), bar->dpi_);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      if (const Action action =
              bar->click_.Follow(window, message, lParam, bar->Labels(), bar->dpi_);
          action == Action::Drag) {
        StartWindowDrag(window);
      } else {
        bar->Run(action);
      }
      return 0;
    case WM_CONTEXTMENU:
      bar->ShowMenu(lParam);
      return 0;
    case WM_CLOSE:
      // Asked to close (setup does so before it replaces the program): end
      // as Exit does, never by destroying the bar alone.
      if (bar->actions_.exit) bar->actions_.exit();
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace vornic
