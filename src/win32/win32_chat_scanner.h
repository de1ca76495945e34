#pragma once
// The timer that reads the chat room: a hidden message-only window whose
// timer calls `poll` on the user-interface thread. It runs fast while the
// room is talking and slower while it is quiet, which keeps an idle program
// nearly idle.
#include <windows.h>

#include <functional>

namespace vornic {

class Win32ChatScanner {
 public:
  // `poll` reads the room and says whether a line came.
  explicit Win32ChatScanner(std::function<bool()> poll);
  ~Win32ChatScanner();
  Win32ChatScanner(const Win32ChatScanner&) = delete;
  Win32ChatScanner& operator=(const Win32ChatScanner&) = delete;
  // Starts the poll timer.
  void StartScanning();

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void SetPollInterval(UINT milliseconds);
  void OnTimer();

  std::function<bool()> poll_;
  HWND timerWindow_ = nullptr;
  UINT interval_ = 0;
  DWORD lastLineTick_ = 0;
};

}  // namespace vornic
