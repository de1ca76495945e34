#include "ui/window_memory.h"

#include <algorithm>
#include <optional>

#include "app/window_place.h"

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

}  // namespace vornic
