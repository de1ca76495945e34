#pragma once
// Window operations shared by the program's three windows.
#include <windows.h>

namespace vornic {

// Makes the window topmost without moving or sizing it.
void PinOnTop(HWND window);
// Shows the window above all others: it is topmost, but a window shown
// again after another program took the focus must not open beneath it.
void ShowOnTop(HWND window);
// Hands the window to the system's move loop, as a drag on a caption would.
void StartWindowDrag(HWND window);

}  // namespace vornic
