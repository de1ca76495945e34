#pragma once
// frmStats: the stored handle, load count and counters, read from the
// settings once, when the window is first created.
#include <functional>

#include "state/settings_store.h"
#include "ui/painted_window.h"

namespace vornic {

// The stats window's class, by which a second start finds the running copy.
inline constexpr wchar_t kStatsWindowClass[] = L"VornicStats";

class StatsWindow : public PaintedWindow {
 public:
  // `onExit` shows the bar again; the Exit label runs it, then hides this window.
  StatsWindow(SettingsStore& settings, std::function<void()> onExit);
  // Creates and loads the window: pins it on top and fills the values.
  bool Create(HINSTANCE instance);

 private:
  void OnAction(Action action) override;

  SettingsStore& settings_;
  std::function<void()> onExit_;
};

}  // namespace vornic
