#include "message_pump.h"

#include "sim_log.h"

namespace {
bool g_quit = false;
}  // namespace

bool PumpPending() {
  MSG message;
  while (!g_quit && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      g_quit = true;
      break;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return !g_quit;
}

bool PumpUntil(const std::function<bool()>& done, int64_t deadline_ms, HANDLE extra) {
  for (;;) {
    if (!PumpPending()) return done();
    if (done()) return true;
    const int64_t now = ElapsedMs();
    if (now >= deadline_ms) return false;
    const int64_t left = deadline_ms - now;
    const DWORD timeout = left > 0x7FFFFFFF ? INFINITE : static_cast<DWORD>(left);
    MsgWaitForMultipleObjectsEx(extra != nullptr ? 1 : 0, extra != nullptr ? &extra : nullptr, timeout, QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
  }
}

void PumpFor(int64_t milliseconds) {
  PumpUntil([] { return QuitRequested(); }, ElapsedMs() + milliseconds);
}

bool QuitRequested() { return g_quit; }
