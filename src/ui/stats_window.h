#pragma once
// frmStats: the stored handle, load count and counters, read from the
// settings once, when the window is first opened.
#include <string>
#include <vector>

#include "state/settings_store.h"
#include "ui/labels.h"
#include "ui/popup_window.h"

namespace vornic {

// The stats window's class, by which a second start finds the running copy.
inline constexpr wchar_t kStatsWindowClass[] = L"VornicStats";

class StatsWindow {
 public:
  StatsWindow(HINSTANCE instance, SettingsStore& settings);
  // Shows the window in the place of `opener`, which hides until this
  // window's Exit brings it back. The first opening creates and loads the
  // window: pins it on top and reads the values.
  void OpenInPlaceOf(HWND opener);

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  bool Create();

  HINSTANCE instance_;
  SettingsStore& settings_;
  UniqueWindow window_;
  int dpi_ = 96;
  HWND opener_ = nullptr;  // hidden while this window is open
  std::vector<std::wstring> values_;  // as read at load, one per value shown
  LabelClick click_;
};

}  // namespace vornic
