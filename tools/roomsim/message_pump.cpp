#include "message_pump.h"

#include "sim_log.h"
#include "window_roles.h"

namespace {
bool g_quit = false;

bool IsPointerButton(UINT message) {
  return (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK) ||
         (message >= WM_NCLBUTTONDOWN && message <= WM_NCMBUTTONDBLCLK);
}
}  // namespace

bool PumpPending() {
  MSG message;
  while (!g_quit && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      g_quit = true;
      break;
    }
    // A button of the real pointer landing on one of our windows: logged
    // as "pointer:ROLE", so a test can tell that a click on another
    // program's window never fell through to this one.
    if (IsPointerButton(message.message)) {
      LogIncomingMessage("pointer:" + WindowRole(message.hwnd), message.message, message.wParam,
                         message.lParam);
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
