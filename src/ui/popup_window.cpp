#include "ui/popup_window.h"

#include "ui/layout.h"

namespace vornic {

HWND CreatePopup(HINSTANCE instance, const PopupLook& look, int dpi, WNDPROC procedure,
                 void* self) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = look.iconId ? LoadIconW(instance, MAKEINTRESOURCEW(look.iconId)) : nullptr;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hbrBackground = SolidBrush(look.background);
  windowClass.lpszClassName = look.className;
  RegisterClassExW(&windowClass);
  const int width = TwipsToPixels(look.widthTwips, dpi);
  const int height = TwipsToPixels(look.heightTwips, dpi);
  // CW_USEDEFAULT places only overlapped windows; a pop-up given it lands
  // in the screen's corner. So the window is made overlapped, where the
  // system puts a new window, and then loses its caption and border.
  HWND window = CreateWindowExW(0, look.className, look.title, WS_OVERLAPPED | WS_CLIPCHILDREN,
                                CW_USEDEFAULT, CW_USEDEFAULT, width, height, nullptr, nullptr,
                                instance, self);
  if (window == nullptr) return nullptr;
  SetWindowLongPtrW(window, GWL_STYLE, WS_POPUP | WS_CLIPCHILDREN);
  SetWindowPos(window, nullptr, 0, 0, width, height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return window;
}

}  // namespace vornic
