#pragma once
// Window operations shared by the program's three windows.
#include <windows.h>

namespace vornic {

// Makes the window topmost without moving or sizing it.
void PinOnTop(HWND window);
// Hands the window to the system's move loop, as a drag on a caption would.
void StartWindowDrag(HWND window);

}  // namespace vornic
