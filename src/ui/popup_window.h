#pragma once
// What the program's three windows share: a borderless pop-up laid out in
// twips, made by one call, with its object reachable from its procedure.
#include <windows.h>

#include "ui/gdi.h"
#include "win32/window_self.h"

namespace vornic {

struct PopupLook {
  const wchar_t* className;
  const wchar_t* title;  // never drawn on the window
  int widthTwips, heightTwips;  // the client area is the whole window
  Color background;
  int iconId = 0;  // the program's icon resource; 0 for none
};

// Registers the window class, the first time, and creates the window hidden
// where the system places a new top-level window, sized for `dpi`. `self`
// comes back to `procedure` through WindowSelf (win32/window_self.h). Null when the system refuses.
HWND CreatePopup(HINSTANCE instance, const PopupLook& look, int dpi, WNDPROC procedure,
                 void* self);

// Owns a window made by CreatePopup and destroys it exactly once, after
// cutting it off from its object, which is being destroyed too.
class UniqueWindow {
 public:
  UniqueWindow() = default;
  UniqueWindow(const UniqueWindow&) = delete;
  UniqueWindow& operator=(const UniqueWindow&) = delete;
  ~UniqueWindow() { reset(); }

  HWND get() const { return window_; }
  void reset(HWND window = nullptr) {
    if (window_) {
      SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
      DestroyWindow(window_);
    }
    window_ = window;
  }

 private:
  HWND window_ = nullptr;
};

}  // namespace vornic
