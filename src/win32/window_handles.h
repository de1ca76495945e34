#pragma once
// Window handles cross the seam as 32-bit values. Windows keeps window
// handles within 32 bits for every process and sign-extends them on 64-bit.
#include <windows.h>

#include <cstdint>

#include "host/window_system.h"

namespace vornic {

inline HWND ToHwnd(WindowHandle handle) {
  return reinterpret_cast<HWND>(
      static_cast<intptr_t>(static_cast<int32_t>(handle)));
}

inline WindowHandle FromHwnd(HWND window) {
  return static_cast<WindowHandle>(reinterpret_cast<uintptr_t>(window));
}

}  // namespace vornic
