#pragma once
// Drives the polling chat scanner from a timer on a hidden message-only
// window, so chat lines arrive as events on the user-interface thread.
// The timer runs fast while the room is talking and slower while it is
// quiet, which keeps an idle program nearly idle.
#include <windows.h>

#include "scanner/chat_scanner_core.h"

namespace vornic {

class Win32ChatScanner {
 public:
  // `windows` must outlive the scanner.
  Win32ChatScanner(WindowSystem& windows, ChatLineHandlerFn onLine);
  ~Win32ChatScanner();
  Win32ChatScanner(const Win32ChatScanner&) = delete;
  Win32ChatScanner& operator=(const Win32ChatScanner&) = delete;
  // Baselines the transcript and starts the poll timer.
  void StartScanning();

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Passes each line on, and keeps the timer fast for a while after it.
  void OnChatLine(std::string& sender, std::string& text);
  void SetPollInterval(UINT milliseconds);
  void OnTimer();

  ChatLineHandlerFn onLine_;
  PollingChatScanner scanner_;
  HWND timerWindow_ = nullptr;
  UINT interval_ = 0;
  DWORD lastLineTick_ = 0;
};

}  // namespace vornic
