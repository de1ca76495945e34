#include "scanner/win32_chat_scanner.h"

namespace vornic {
namespace {

const wchar_t kClassName[] = L"VornicChatScanner";
// Short enough that a line reaches the handler within a few tens of
// milliseconds; a quiet poll costs two messages to the transcript.
constexpr UINT kPollMilliseconds = 15;
constexpr UINT_PTR kTimerId = 1;

}  // namespace

Win32ChatScanner::Win32ChatScanner(WindowSystem& windows, ChatLineSink& sink)
    : scanner_(windows, sink) {}

Win32ChatScanner::~Win32ChatScanner() {
  if (timerWindow_) DestroyWindow(timerWindow_);
}

void Win32ChatScanner::StartScanning() {
  if (timerWindow_) return;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kClassName;
  RegisterClassExW(&windowClass);
  scanner_.StartScanning();
  timerWindow_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 instance, this);
  if (timerWindow_) SetTimer(timerWindow_, kTimerId, kPollMilliseconds, nullptr);
}

LRESULT CALLBACK Win32ChatScanner::Procedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<Win32ChatScanner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_TIMER && wParam == kTimerId && self) {
    self->scanner_.Poll();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace vornic
