#pragma once
// Dots per inch for a window that follows the monitor it is on. The calls
// that make it possible came with Windows 10 (1607); they are looked up at
// run time, and on an older system (Windows 7 and 8) the window takes the
// system's dots per inch, as the program's other windows do.
#include <windows.h>

namespace vornic {

// While it lives, windows made on this thread follow their monitor's dots
// per inch (and get WM_DPICHANGED); before Windows 10 it does nothing.
class PerMonitorDpiScope {
 public:
  PerMonitorDpiScope();
  ~PerMonitorDpiScope();
  PerMonitorDpiScope(const PerMonitorDpiScope&) = delete;
  PerMonitorDpiScope& operator=(const PerMonitorDpiScope&) = delete;

 private:
  HANDLE previous_ = nullptr;  // the thread's awareness context before
};

// The window's dots per inch; the system's where the system cannot tell.
int WindowDpi(HWND window);
// The outer size of a window whose client area is `width` x `height` at
// `dpi`, with the given styles and no menu.
SIZE OuterSize(int width, int height, DWORD style, DWORD exStyle, int dpi);
// The system's message font (the one dialogs use) at `dpi`.
LOGFONTW MessageFontAt(int dpi);

}  // namespace vornic
