#pragma once
// The program's secondary windows as the handler and the main bar use them.
#include <windows.h>

#include "commands/chat_host.h"

namespace vornic {

class MainWindow;

class ProgramWindows : public AppWindows {
 public:
  explicit ProgramWindows(HINSTANCE instance) : instance_(instance) {}
  void SetMainWindow(MainWindow* mainWindow) { mainWindow_ = mainWindow; }

  // Stats: hides the bar and shows the stats window.
  void OpenStats();
  void ShowCommandsWindow() override;
  void HideCommandsWindow() override;

 private:
  HINSTANCE instance_;
  MainWindow* mainWindow_ = nullptr;
};

}  // namespace vornic
