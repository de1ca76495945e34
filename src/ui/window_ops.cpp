#include "ui/window_ops.h"

namespace vornic {

void PinOnTop(HWND window) {
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
}

void ShowOnTop(HWND window) {
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

void StartWindowDrag(HWND window) {
  ReleaseCapture();
  // SC_MOVE with the low bits 2: the move a caption drag starts.
  SendMessageA(window, WM_SYSCOMMAND, static_cast<WPARAM>(0xF012), 0);
}

}  // namespace vornic
