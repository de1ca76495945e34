#include "ui/program_windows.h"

#include "ui/commands_window.h"
#include "ui/main_window.h"
#include "ui/stats_window.h"

namespace vornic {

ProgramWindows::ProgramWindows(HINSTANCE instance, SettingsStore& settings)
    : instance_(instance), settings_(settings) {}

ProgramWindows::~ProgramWindows() = default;

void ProgramWindows::OpenStats() {
  if (!stats_) {
    auto stats = std::make_unique<StatsWindow>(settings_, [this] {
      if (mainWindow_) mainWindow_->Show();
    });
    if (!stats->Create(instance_)) return;
    stats_ = std::move(stats);
  }
  stats_->Show();
  if (mainWindow_) mainWindow_->Hide();
}

void ProgramWindows::ShowCommandsWindow() {
  if (!commands_) {
    auto commands = std::make_unique<CommandsWindow>();
    if (!commands->Create(instance_)) return;
    commands_ = std::move(commands);
  }
  commands_->Show();
}

void ProgramWindows::HideCommandsWindow() {
  if (commands_) commands_->Hide();
}

}  // namespace vornic
