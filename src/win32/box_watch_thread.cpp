#include "win32/box_watch_thread.h"

namespace vornic {
namespace {

// A command pasted and sent with Enter 50 ms later is in the box for those
// 50 ms: a look every 30 ms sees it. While a command is being typed, every
// key is seen, up to one every 15 ms.
constexpr DWORD kLookMilliseconds = 30;
constexpr DWORD kTypingLookMilliseconds = 15;
// The box is read while input came this lately; the client may take a
// moment to show a key in its box.
constexpr DWORD kAfterInputMilliseconds = 1000;
// A waiting thread looks for input this often all the same, should a
// hook's wake-up be lost.
constexpr DWORD kIdleCheckMilliseconds = 1000;

// The one watch whose hooks run (hook procedures take no context).
std::atomic<BoxWatchThread*> gHooked{nullptr};

bool Lately(DWORD tick) { return GetTickCount() - tick < kAfterInputMilliseconds; }

}  // namespace

bool BoxWatchThread::InputLately() const {
  LASTINPUTINFO last{sizeof last, 0};
  return Lately(lastHooked_) || (GetLastInputInfo(&last) && Lately(last.dwTime));
}

BoxWatchThread::BoxWatchThread() : inputCame_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

BoxWatchThread::~BoxWatchThread() {
  stop_ = true;
  if (inputCame_) SetEvent(inputCame_.get());
  if (const DWORD hooking = hookThreadId_) PostThreadMessageW(hooking, WM_QUIT, 0, 0);
  if (hooks_.joinable()) hooks_.join();
  if (looks_.joinable()) looks_.join();
  BoxWatchThread* self = this;
  gHooked.compare_exchange_strong(self, nullptr);
}

void BoxWatchThread::Start() {
  if (looks_.joinable()) return;
  BoxWatchThread* none = nullptr;
  if (inputCame_ && gHooked.compare_exchange_strong(none, this)) hooks_ = std::thread([this] { Hook(); });
  looks_ = std::thread([this] { Look(); });
}

LRESULT CALLBACK BoxWatchThread::OnInput(int code, WPARAM wParam, LPARAM lParam) {
  BoxWatchThread* self = gHooked;
  if (code == HC_ACTION && self) {
    self->lastHooked_ = GetTickCount();
    if (self->waiting_.exchange(false)) SetEvent(self->inputCame_.get());
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void BoxWatchThread::Hook() {
  const HINSTANCE module = GetModuleHandleW(nullptr);
  HHOOK keys = SetWindowsHookExW(WH_KEYBOARD_LL, OnInput, module, 0);
  HHOOK mouse = SetWindowsHookExW(WH_MOUSE_LL, OnInput, module, 0);
  hookThreadId_ = GetCurrentThreadId();
  hooked_ = keys && mouse;
  if (hooked_) {
    MSG message;
    while (!stop_ && GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  }
  if (keys) UnhookWindowsHookEx(keys);
  if (mouse) UnhookWindowsHookEx(mouse);
  hooked_ = false;
}

void BoxWatchThread::Look() {
  bool typing = false;
  while (!stop_) {
    if (!typing && !InputLately()) {
      if (!hooked_) {
        Sleep(kLookMilliseconds);
        continue;
      }
      // Idle: sleep until a hook says input came. A hook that runs after
      // the flag is set wakes the wait; one before it noted its time, which
      // the second look at the time sees.
      waiting_ = true;
      if (!InputLately()) WaitForSingleObject(inputCame_.get(), kIdleCheckMilliseconds);
      waiting_ = false;
      continue;
    }
    typing = watch_.Look();
    Sleep(typing ? kTypingLookMilliseconds : kLookMilliseconds);
  }
}

}  // namespace vornic
