#include "win32/box_watch_thread.h"

#include <optional>
#include <string>
#include <utility>

#include "win32/window_handles.h"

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
// Both threads need little: a hook procedure and a loop of reads. The
// default 1 MB (2 MB committed under Wine) a thread would be most of what
// the program uses.
constexpr SIZE_T kStackBytes = 64 * 1024;
constexpr DWORD kMostHoldMilliseconds =
    static_cast<DWORD>(WindowSystem::kMostKeyHoldSeconds * 1000);
// A key passed on a moment before a hold began may not have reached the
// client's box yet: the hold gives it this long to land, so that Vornic's
// read of the box, right after, sees it rather than overwrites it.
constexpr double kKeyLandsSeconds = 0.03;

// The one watch whose hooks run (hook procedures take no context).
std::atomic<BoxWatchThread*> gHooked{nullptr};

bool Lately(DWORD tick) { return GetTickCount() - tick < kAfterInputMilliseconds; }

// A clock finer than GetTickCount's 16 ms, in seconds.
double Seconds() {
  static const double frequency = [] {
    LARGE_INTEGER value;
    QueryPerformanceFrequency(&value);
    return static_cast<double>(value.QuadPart);
  }();
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) / frequency;
}

HANDLE StartThread(LPTHREAD_START_ROUTINE run, void* self) {
  return CreateThread(nullptr, kStackBytes, run, self, STACK_SIZE_PARAM_IS_A_RESERVATION,
                      nullptr);
}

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
  for (const UniqueHandle* thread : {&hooks_, &looks_}) {
    if (*thread) WaitForSingleObject(thread->get(), INFINITE);
  }
  BoxWatchThread* self = this;
  gHooked.compare_exchange_strong(self, nullptr);
}

void BoxWatchThread::Start() {
  if (looks_) return;
  BoxWatchThread* none = nullptr;
  if (inputCame_ && gHooked.compare_exchange_strong(none, this)) {
    hooks_.reset(StartThread(RunHooks, this));
  }
  looks_.reset(StartThread(RunLooks, this));
}

DWORD WINAPI BoxWatchThread::RunHooks(void* self) {
  static_cast<BoxWatchThread*>(self)->Hook();
  return 0;
}

DWORD WINAPI BoxWatchThread::RunLooks(void* self) {
  static_cast<BoxWatchThread*>(self)->Look();
  return 0;
}

void BoxWatchThread::NoteInput() {
  lastHooked_ = GetTickCount();
  if (waiting_.exchange(false)) SetEvent(inputCame_.get());
}

bool BoxWatchThread::KeepKey(const KBDLLHOOKSTRUCT& key) {
  if (IsNeverHeld(key.vkCode)) return false;
  const std::lock_guard<std::mutex> locked(heldLock_);
  if (!holding_) return false;
  // A hold that was never released ends by itself: the keyboard is the
  // owner's.
  if (GetTickCount() - holdingSince_ > kMostHoldMilliseconds) {
    holding_ = false;
    return false;
  }
  held_.push_back(HoldKey(key));
  return true;
}

LRESULT CALLBACK BoxWatchThread::OnKey(int code, WPARAM wParam, LPARAM lParam) {
  BoxWatchThread* self = gHooked;
  if (code == HC_ACTION && self) {
    self->NoteInput();
    if (self->KeepKey(*reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam))) return 1;
    self->lastKeyPassed_ = Seconds();
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK BoxWatchThread::OnMouse(int code, WPARAM wParam, LPARAM lParam) {
  BoxWatchThread* self = gHooked;
  if (code == HC_ACTION && self) {
    self->NoteInput();
    switch (wParam) {
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
      case WM_XBUTTONDOWN:
        ++self->clicks_;
        break;
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void BoxWatchThread::HoldKeys() {
  if (!hooked_ || holds_++ > 0) return;
  {
    const std::lock_guard<std::mutex> locked(heldLock_);
    holding_ = true;
    holdingSince_ = GetTickCount();
  }
  const double since = Seconds() - lastKeyPassed_;
  if (since >= 0 && since < kKeyLandsSeconds) {
    Sleep(static_cast<DWORD>((kKeyLandsSeconds - since) * 1000) + 1);
  }
}

void BoxWatchThread::ReleaseKeys(WindowSystem& windows) {
  if (holds_ == 0 || --holds_ > 0) return;
  const auto beforeEnter = [this, &windows](HWND target) {
    const WindowHandle box = FromHwnd(target);
    if (const std::optional<std::string> held = windows.ReadControlText(box)) {
      watch_.SawTyped(box, *held);
    }
  };
  // Keys that come while the held ones are typed are held too, and typed
  // after them, so that none overtakes another.
  for (;;) {
    std::vector<HeldKey> keys;
    {
      const std::lock_guard<std::mutex> locked(heldLock_);
      if (held_.empty()) {
        holding_ = false;
        return;
      }
      keys = std::exchange(held_, {});
    }
    TypeHeldKeys(keys, beforeEnter);
  }
}

void BoxWatchThread::Hook() {
  const HINSTANCE module = GetModuleHandleW(nullptr);
  HHOOK keys = SetWindowsHookExW(WH_KEYBOARD_LL, OnKey, module, 0);
  HHOOK mouse = SetWindowsHookExW(WH_MOUSE_LL, OnMouse, module, 0);
  hookThreadId_ = GetCurrentThreadId();
  hooked_ = keys && mouse;
  if (hooked_) {
    MSG message;
    while (!stop_ && GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  }
  hooked_ = false;
  if (keys) UnhookWindowsHookEx(keys);
  if (mouse) UnhookWindowsHookEx(mouse);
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
