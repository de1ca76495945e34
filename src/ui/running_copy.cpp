#include "ui/running_copy.h"

#include <windows.h>

#include "ui/main_window.h"
#include "ui/stats_window.h"

namespace vornic {

void BringRunningCopyForward() {
  // The second start raises the window itself rather than asking the running
  // copy to: a program the user has just started may set the foreground
  // window, while the running copy, in the background, may be refused. So the
  // running copy needs no code for this and is never disturbed.
  for (const wchar_t* windowClass : {kStatsWindowClass, kMainWindowClass}) {
    HWND window = FindWindowW(windowClass, nullptr);
    if (!window || !IsWindowVisible(window)) continue;
    // Raising works whatever the foreground rules say; it goes through the
    // running copy's queue (SWP_ASYNCWINDOWPOS) so that a copy busy in a wait
    // cannot hold this one up. The focus follows where the system allows it.
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
    SetForegroundWindow(window);
    return;
  }
}

}  // namespace vornic
