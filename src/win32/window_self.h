#pragma once
// A window procedure's way back to the object that made its window: the
// object is the window's creation parameter and is kept in its user data.
#include <windows.h>

namespace vornic {

// The object handed to CreateWindowEx for `window`, from WM_NCCREATE on;
// null before it and after the owner let go of it (user data set to 0).
template <class Self>
Self* WindowSelf(HWND window, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  return reinterpret_cast<Self*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace vornic
