#include "win32/win32_chat_scanner.h"

#include <utility>

#include "win32/window_self.h"

namespace vornic {
namespace {

const wchar_t kClassName[] = L"VornicChatScanner";
// While lines come, poll often so each reaches the handler within a few
// tens of milliseconds; after a quiet spell, poll less: every poll reads
// the whole transcript from the chat client, and under Wine the fixed cost
// of a poll's round trips is what a quiet room spends (120 ms keeps it under
// half a percent of a core; the first line after a quiet spell waits at
// most that long).
constexpr UINT kBusyPollMilliseconds = 15;
constexpr UINT kQuietPollMilliseconds = 120;
constexpr DWORD kBusySpellMilliseconds = 3000;
constexpr UINT_PTR kTimerId = 1;

}  // namespace

Win32ChatScanner::Win32ChatScanner(std::function<bool()> poll) : poll_(std::move(poll)) {}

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
  timerWindow_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 instance, this);
  SetPollInterval(kQuietPollMilliseconds);
}

void Win32ChatScanner::SetPollInterval(UINT milliseconds) {
  if (!timerWindow_ || interval_ == milliseconds) return;
  interval_ = milliseconds;
  SetTimer(timerWindow_, kTimerId, milliseconds, nullptr);
}

void Win32ChatScanner::OnTimer() {
  if (poll_ && poll_()) {
    lastLineTick_ = GetTickCount();
    SetPollInterval(kBusyPollMilliseconds);
  } else if (GetTickCount() - lastLineTick_ > kBusySpellMilliseconds) {
    SetPollInterval(kQuietPollMilliseconds);
  }
}

LRESULT CALLBACK Win32ChatScanner::Procedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  auto* self = WindowSelf<Win32ChatScanner>(window, message, lParam);
  if (message == WM_TIMER && wParam == kTimerId && self) {
    self->OnTimer();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace vornic
