#pragma once
// The program's stats and commands windows, created on first use and then
// only hidden and shown until the program ends.
#include <windows.h>

#include <memory>

#include "commands/chat_host.h"
#include "state/settings_store.h"

namespace vornic {

class MainWindow;
class StatsWindow;
class CommandsWindow;

class ProgramWindows : public AppWindows {
 public:
  ProgramWindows(HINSTANCE instance, SettingsStore& settings);
  ~ProgramWindows() override;
  void SetMainWindow(MainWindow* mainWindow) { mainWindow_ = mainWindow; }

  // Stats: shows the stats window, then hides the bar.
  void OpenStats();
  void ShowCommandsWindow() override;
  void HideCommandsWindow() override;

 private:
  HINSTANCE instance_;
  SettingsStore& settings_;
  MainWindow* mainWindow_ = nullptr;
  std::unique_ptr<StatsWindow> stats_;
  std::unique_ptr<CommandsWindow> commands_;
};

}  // namespace vornic
