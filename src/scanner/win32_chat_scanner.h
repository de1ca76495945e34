#pragma once
// Drives the polling chat scanner from a timer on a hidden message-only
// window, so chat lines arrive as events on the user-interface thread.
#include <windows.h>

#include <memory>

#include "scanner/chat_scanner.h"
#include "scanner/chat_scanner_core.h"

namespace vornic {

class Win32ChatScanner : public ChatScanner {
 public:
  Win32ChatScanner(WindowSystem& windows, ChatLineSink& sink);
  ~Win32ChatScanner() override;
  // Baselines the transcript and starts the poll timer.
  void StartScanning() override;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  PollingChatScanner scanner_;
  HWND timerWindow_ = nullptr;
};

}  // namespace vornic
