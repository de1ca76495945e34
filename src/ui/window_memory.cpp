#include "ui/window_memory.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>

#include "app/window_place.h"
#include "ui/dpi.h"
#include "win32/window_self.h"

namespace vornic {

bool WindowMemory::PutBack(HWND window, SIZE leastOuter, SIZE wantedOuter) {
  const std::string stored = store_.Read(key_);
  const std::optional<WindowPlace> place = ParseWindowPlace(stored);
  const RECT rect = place ? RECT{place->left, place->top, place->right, place->bottom} : RECT{};
  if (place && MonitorFromRect(&rect, MONITOR_DEFAULTTONULL) &&
      rect.right - rect.left >= leastOuter.cx && rect.bottom - rect.top >= leastOuter.cy) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(window, &placement);
    placement.showCmd = SW_HIDE;
    placement.rcNormalPosition = rect;
    SetWindowPlacement(window, &placement);
    kept_ = stored;
    return place->maximized;
  }
  POINT pointer{};
  GetCursorPos(&pointer);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  RECT work{0, 0, wantedOuter.cx, wantedOuter.cy};
  if (GetMonitorInfoW(MonitorFromPoint(pointer, MONITOR_DEFAULTTOPRIMARY), &monitor))
    work = monitor.rcWork;
  const int width =
      std::max<int>(leastOuter.cx, std::min<int>(wantedOuter.cx, work.right - work.left));
  const int height =
      std::max<int>(leastOuter.cy, std::min<int>(wantedOuter.cy, work.bottom - work.top));
  SetWindowPos(window, nullptr, work.left + std::max<int>(0, (work.right - work.left - width) / 2),
               work.top + std::max<int>(0, (work.bottom - work.top - height) / 2), width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  return false;
}

void WindowMemory::Keep(HWND window) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (!GetWindowPlacement(window, &placement)) return;
  const RECT& rect = placement.rcNormalPosition;
  const bool maximized =
      IsZoomed(window) || (IsIconic(window) && (placement.flags & WPF_RESTORETOMAXIMIZED));
  const std::string text =
      FormatWindowPlace({rect.left, rect.top, rect.right, rect.bottom, maximized});
  if (text == kept_) return;
  kept_ = text;
  store_.Write(key_, text);
}

namespace {

#ifndef WM_DPICHANGED
constexpr UINT WM_DPICHANGED = 0x02E0;
#endif

// WM_GETMINMAXINFO: no smaller than a client area of `least` at `dpi`.
void LimitTrackSize(LPARAM minMaxInfo, SIZE least, DWORD style, int dpi) {
  const SIZE outer = OuterSize(least.cx, least.cy, style, 0, dpi);
  reinterpret_cast<MINMAXINFO*>(minMaxInfo)->ptMinTrackSize = POINT{outer.cx, outer.cy};
}

// WM_DPICHANGED: the place the system proposes for the window.
void TakeProposedPlace(HWND window, LPARAM proposedRect) {
  const RECT* proposed = reinterpret_cast<const RECT*>(proposedRect);
  SetWindowPos(window, nullptr, proposed->left, proposed->top, proposed->right - proposed->left,
               proposed->bottom - proposed->top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// WM_ACTIVATE: the focus kept in `focus` as the window goes inactive and
// given back when it comes back; true when it was given back (the message
// is then answered 0).
bool KeepFocus(HWND window, WPARAM activation, HWND& focus) {
  if (LOWORD(activation) == WA_INACTIVE) {
    HWND now = GetFocus();
    if (now && IsChild(window, now)) focus = now;
    return false;
  }
  if (!focus || !IsWindow(focus)) return false;
  SetFocus(focus);
  return true;
}

}  // namespace

WNDCLASSEXW OwnerWindowFrame::Class(const wchar_t* className, WNDPROC procedure) const {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance_;
  windowClass.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(1));
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = className;
  return windowClass;
}

bool OwnerWindowFrame::Create(const wchar_t* className, const wchar_t* title, Framed& framed) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  window_.reset(CreateWindowExW(0, className, title, kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance_, &framed));
  if (!window_.get()) return false;
  dpi_ = WindowDpi(window_.get());
  return true;
}

void OwnerWindowFrame::PutBack(const Framed& framed, SIZE defaultClient) {
  made_ = true;
  const SIZE least = framed.MinimumClientSize();
  showMaximized_ = place_.PutBack(
      window_.get(), OuterSize(least.cx, least.cy, kStyle, 0, dpi_),
      OuterSize(Scale(defaultClient.cx), Scale(defaultClient.cy), kStyle, 0, dpi_));
}

void OwnerWindowFrame::Show(HWND firstFocus) {
  HWND window = window_.get();
  if (!shownBefore_) {
    shownBefore_ = true;
    ShowWindow(window, showMaximized_ ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    focus_ = firstFocus;
  } else {
    ShowWindow(window, IsIconic(window) ? SW_RESTORE : SW_SHOW);
  }
  SetForegroundWindow(window);
  if (focus_) SetFocus(focus_);
}

void OwnerWindowFrame::KeepPlace() {
  HWND window = window_.get();
  if (!window || !IsWindowVisible(window) || sizingOrMoving_) return;
  place_.Keep(window);
}

void OwnerWindowFrame::Hide() {
  KeepPlace();
  ShowWindow(window_.get(), SW_HIDE);
}

bool OwnerWindowFrame::IsOwnMessage(const MSG& message) const {
  HWND window = window_.get();
  if (!window || !IsWindowVisible(window)) return false;
  return message.hwnd == window || IsChild(window, message.hwnd);
}

bool OwnerWindowFrame::TakeDialogKey(MSG& message) {
  return IsOwnMessage(message) && IsDialogMessageW(window_.get(), &message) != 0;
}

LRESULT CALLBACK OwnerWindowFrame::Procedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  Framed* framed = WindowSelf<Framed>(window, message, lParam);
  if (!framed) return DefWindowProcW(window, message, wParam, lParam);
  LRESULT answer = 0;
  if (framed->Own(window, message, wParam, lParam, answer)) return answer;
  return framed->Frame().Answer(*framed, window, message, wParam, lParam);
}

LRESULT OwnerWindowFrame::Answer(Framed& framed, HWND window, UINT message, WPARAM wParam,
                                 LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      framed.Layout();
      if (wParam == SIZE_MAXIMIZED || wParam == SIZE_RESTORED) KeepPlace();
      return 0;
    case WM_ENTERSIZEMOVE:
      sizingOrMoving_ = true;
      return 0;
    case WM_EXITSIZEMOVE:
      sizingOrMoving_ = false;
      KeepPlace();
      return 0;
    case WM_GETMINMAXINFO:
      if (!made_) break;  // still being made
      LimitTrackSize(lParam, framed.MinimumClientSize(), kStyle, dpi_);
      return 0;
    case WM_DPICHANGED:
      // Moved onto a monitor of other dots per inch: new fonts, and the
      // size the system proposes for it.
      dpi_ = HIWORD(wParam);
      framed.ApplyFonts();
      TakeProposedPlace(window, lParam);
      framed.Layout();
      return 0;
    case WM_ACTIVATE:
      // The focus comes back to the control that had it.
      if (KeepFocus(window, wParam, focus_)) return 0;
      break;
    case WM_CLOSE:
      framed.Hide();
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace vornic
