#include "ui/stats_window.h"

#include <utility>

#include "ui/window_ops.h"
#include "win32/ansi_text.h"

namespace vornic {
namespace {

struct ValueFrame {
  const wchar_t* caption;
  int left, top;
  const char* key;
};

// Frames 2 to 6 and the settings key whose value each one shows.
constexpr ValueFrame kValueFrames[] = {
    {L"Have Been Ignored", 120, 600, "ignore"}, {L"Have Been Permi-xed", 2400, 600, "permi"},
    {L"# of ignored words", 120, 1320, "word"}, {L"# of loads", 2400, 1320, "loads"},
    {L"Current Handle", 1200, 2040, "handle"},
};

}  // namespace

StatsWindow::StatsWindow(SettingsStore& settings, std::function<void()> onExit)
    : settings_(settings), onExit_(std::move(onExit)) {}

bool StatsWindow::Create(HINSTANCE instance) {
  if (!CreatePopup(instance, kStatsWindowClass, L"Stats", 4680, 3150, GetSysColor(COLOR_BTNTEXT),
                   nullptr))
    return false;
  HFONT font = Font(9.75);
  frameFont_ = font;
  frameCaptionColor_ = GetSysColor(COLOR_GRAYTEXT);
  const UINT centred = DT_CENTER | DT_SINGLELINE;
  labels_.push_back({L"Exit", {960, 2760, 960 + 2535, 2760 + 255}, font, RGB(255, 255, 0), centred,
                     Action::CloseStats});
  frames_.push_back({L"", {120, 0, 120 + 4455, 375}});
  labels_.push_back(
      {L"Current Stats", {120, 120, 120 + 4455, 120 + 255}, font, RGB(255, 0, 0), centred});
  PinOnTop(handle());
  // The values are read once, at load; later openings show the same ones.
  for (const ValueFrame& value : kValueFrames) {
    frames_.push_back({value.caption, {value.left, value.top, value.left + 2055, value.top + 495}});
    labels_.push_back({Utf8ToWide(settings_.Read(value.key)),
                       {value.left, value.top + 240, value.left + 2055, value.top + 240 + 255},
                       font, GetSysColor(COLOR_BTNFACE), centred});
  }
  return true;
}

void StatsWindow::OnAction(Action action) {
  if (action != Action::CloseStats) return;
  // The bar comes back before this window goes: hiding the active window
  // first would hand the focus to another program's window, which then
  // opens above the topmost bar (seen under Wine).
  if (onExit_) onExit_();
  Hide();
}

}  // namespace vornic
