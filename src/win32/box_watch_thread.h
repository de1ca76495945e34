#pragma once
// The looks at the owner's input box (host/owner_box_watch.h), on a thread
// of their own: every 30 ms while keys or the mouse were used within the
// last second, and every 15 ms while he types a command, also while the
// user-interface thread is busy (a long list load, a notice the client is
// slow to take). The thread only reads the box through its own
// window system, whose messages wait half a second at most, and notes what
// it held; it never drives the client and touches no other state. After a
// hang it probes the client at every look, so that it sees the box again
// as soon as the client answers: nothing else waits for it.
#include <windows.h>

#include <atomic>
#include <thread>

#include "host/owner_box_watch.h"
#include "win32/win32_window_system.h"

namespace vornic {

class BoxWatchThread {
 public:
  BoxWatchThread() = default;
  ~BoxWatchThread();
  BoxWatchThread(const BoxWatchThread&) = delete;
  BoxWatchThread& operator=(const BoxWatchThread&) = delete;

  // What the looks saw; TakeSighting is for the user-interface thread.
  OwnerBoxWatch& watch() { return watch_; }
  void Start();

 private:
  Win32WindowSystem windows_{0};
  OwnerBoxWatch watch_{windows_};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace vornic
