#pragma once
// The looks at the owner's input box (host/owner_box_watch.h), on a thread
// of their own, so that a busy user-interface thread (a long list load, a
// notice the client is slow to take) never misses a command: every 30 ms
// while keys or the mouse were used within the last second, and every 15 ms
// while he types a command. Nobody types or pastes without them, so while
// the owner is idle the box is not read at all, and the thread sleeps until
// input comes: a second thread keeps low-level keyboard and mouse hooks
// whose work is to wake it. Where the hooks cannot be set, the looking
// thread asks for the last input every 30 ms instead.
//
// The hooks also keep the owner's keyboard while Vornic works the client's
// windows (OwnerInput; host/owner_keyboard.h says why): while his keys are
// held, each key event is kept instead of passed on, and the release types
// them into the window that has the focus then, in order, telling the
// watch what the box held before each Enter (a command sent so is his);
// and they count his mouse button presses.
// They note no key otherwise, and never wait on the client, so input never
// waits on Vornic.
//
// The looking thread reads the box through its own window system, whose
// messages wait half a second at most, and after a hang it probes the client
// at every look, so that it sees the box again as soon as the client
// answers; it never drives the client and touches no other state.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "host/owner_box_watch.h"
#include "win32/replayed_keys.h"
#include "win32/unique_handle.h"
#include "win32/win32_window_system.h"

namespace vornic {

class BoxWatchThread : public OwnerInput {
 public:
  BoxWatchThread();
  ~BoxWatchThread() override;
  BoxWatchThread(const BoxWatchThread&) = delete;
  BoxWatchThread& operator=(const BoxWatchThread&) = delete;

  // What the looks saw; TakeSighting is for the user-interface thread.
  OwnerBoxWatch& watch() { return watch_; }
  void Start();

  // OwnerInput, for the user-interface thread.
  void HoldKeys() override;
  void ReleaseKeys(WindowSystem& windows) override;
  std::uint64_t Clicks() const override { return clicks_; }

 private:
  static LRESULT CALLBACK OnKey(int code, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK OnMouse(int code, WPARAM wParam, LPARAM lParam);
  static DWORD WINAPI RunHooks(void* self);
  static DWORD WINAPI RunLooks(void* self);
  void NoteInput();
  // Whether the key event is kept for the release instead of passed on.
  bool KeepKey(const KBDLLHOOKSTRUCT& key);
  // Whether keys or the mouse were used within the last second, as the
  // hooks saw or the system says.
  bool InputLately() const;
  void Hook();
  void Look();

  Win32WindowSystem windows_{0};
  OwnerBoxWatch watch_{windows_};
  UniqueHandle inputCame_;  // set by the hooks while the looking thread waits
  std::atomic<DWORD> lastHooked_{0};  // GetTickCount() at the last input hooked
  std::atomic<double> lastKeyPassed_{0};  // Seconds() at the last key passed on
  std::atomic<std::uint64_t> clicks_{0};
  std::atomic<bool> waiting_{false};
  std::atomic<bool> hooked_{false};
  std::atomic<bool> stop_{false};
  std::atomic<DWORD> hookThreadId_{0};
  std::mutex heldLock_;  // over what follows
  bool holding_ = false;
  DWORD holdingSince_ = 0;  // GetTickCount() at the hold
  std::vector<HeldKey> held_;
  int holds_ = 0;  // holds within holds; for the user-interface thread alone
  UniqueHandle hooks_;
  UniqueHandle looks_;
};

}  // namespace vornic
