#pragma once
// The timers that read the chat room: a hidden message-only window whose
// timers call `poll` and `watchBox` on the user-interface thread. The poll
// runs fast while the room is talking and slower while it is quiet, which
// keeps an idle program nearly idle; the owner's input box is looked at
// often enough to see a command pasted and sent at once, and more often
// while he types one.
#include <windows.h>

#include <functional>

namespace vornic {

class Win32ChatScanner {
 public:
  // `poll` reads the room and says whether a line came; `watchBox` looks at
  // the owner's input box and says whether he is typing a command.
  Win32ChatScanner(std::function<bool()> poll, std::function<bool()> watchBox);
  ~Win32ChatScanner();
  Win32ChatScanner(const Win32ChatScanner&) = delete;
  Win32ChatScanner& operator=(const Win32ChatScanner&) = delete;
  // Starts the poll timer.
  void StartScanning();

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void SetPollInterval(UINT milliseconds);
  void SetWatchInterval(UINT milliseconds);
  void OnTimer();
  void OnWatchTimer();

  std::function<bool()> poll_;
  std::function<bool()> watchBox_;
  HWND timerWindow_ = nullptr;
  UINT interval_ = 0;
  UINT watchInterval_ = 0;
  DWORD lastLineTick_ = 0;
};

}  // namespace vornic
