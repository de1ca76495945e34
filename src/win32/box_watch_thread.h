#pragma once
// The looks at the owner's input box (host/owner_box_watch.h), on a thread
// of their own, so that a busy user-interface thread (a long list load, a
// notice the client is slow to take) never misses a command: every 30 ms
// while keys or the mouse were used within the last second, and every 15 ms
// while he types a command. Nobody types or pastes without them, so while
// the owner is idle the box is not read at all, and the thread sleeps until
// input comes: a second thread keeps low-level keyboard and mouse hooks
// whose only work is to wake it (they note no key and never wait on the
// client, so input never waits on Vornic). Where the hooks cannot be set,
// the looking thread asks for the last input every 30 ms instead.
//
// The looking thread reads the box through its own window system, whose
// messages wait half a second at most, and after a hang it probes the client
// at every look, so that it sees the box again as soon as the client
// answers; it never drives the client and touches no other state.
#include <windows.h>

#include <atomic>
#include <thread>

#include "host/owner_box_watch.h"
#include "win32/unique_handle.h"
#include "win32/win32_window_system.h"

namespace vornic {

class BoxWatchThread {
 public:
  BoxWatchThread();
  ~BoxWatchThread();
  BoxWatchThread(const BoxWatchThread&) = delete;
  BoxWatchThread& operator=(const BoxWatchThread&) = delete;

  // What the looks saw; TakeSighting is for the user-interface thread.
  OwnerBoxWatch& watch() { return watch_; }
  void Start();

 private:
  static LRESULT CALLBACK OnInput(int code, WPARAM wParam, LPARAM lParam);
  // Whether keys or the mouse were used within the last second, as the
  // hooks saw or the system says.
  bool InputLately() const;
  void Hook();
  void Look();

  Win32WindowSystem windows_{0};
  OwnerBoxWatch watch_{windows_};
  UniqueHandle inputCame_;  // set by the hooks while the looking thread waits
  std::atomic<DWORD> lastHooked_{0};  // GetTickCount() at the last input hooked
  std::atomic<bool> waiting_{false};
  std::atomic<bool> hooked_{false};
  std::atomic<bool> stop_{false};
  std::atomic<DWORD> hookThreadId_{0};
  std::thread hooks_;
  std::thread looks_;
};

}  // namespace vornic
