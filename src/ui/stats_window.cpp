#include "ui/stats_window.h"

#include "ui/window_ops.h"
#include "win32/ansi_text.h"

namespace vornic {
namespace {

constexpr PopupLook kLook{kStatsWindowClass, L"Stats", 4680, 3150, SystemColor(COLOR_BTNTEXT)};

constexpr Frame kTitleFrame{L"", {120, 0, 4455, 375}};
constexpr Label kLabels[] = {
    {L"Current Stats", {120, 120, 4455, 255}, Rgb(255, 0, 0), 39, kCentredLine},
    {L"Exit", {960, 2760, 2535, 255}, Rgb(255, 255, 0), 39, kCentredLine, Action::CloseStats},
};

// A stored value: the settings key it is read from and the frame that names
// it; its label lies 240 twips down in the frame.
struct StoredValue {
  const char* key;
  Frame frame;
};
// In the order they are read at load.
constexpr StoredValue kValues[] = {
    {"loads", {L"# of loads", {2400, 1320, 2055, 495}}},
    {"handle", {L"Current Handle", {1200, 2040, 2055, 495}}},
    {"word", {L"# of ignored words", {120, 1320, 2055, 495}}},
    {"permi", {L"Have Been Permi-xed", {2400, 600, 2055, 495}}},
    {"ignore", {L"Have Been Ignored", {120, 600, 2055, 495}}},
};

constexpr Label ValueLabel(const Frame& frame) {
  return Label{L"", {frame.place.left, frame.place.top + 240, frame.place.width, 255},
               SystemColor(COLOR_BTNFACE), 39, kCentredLine};
}

}  // namespace

StatsWindow::StatsWindow(HINSTANCE instance, SettingsStore& settings)
    : instance_(instance), settings_(settings) {}

bool StatsWindow::Create() {
  dpi_ = DisplayDpi();
  window_.reset(CreatePopup(instance_, kLook, dpi_, Procedure, this));
  if (!window_.get()) return false;
  PinOnTop(window_.get());
  // Read once, at load: later openings show the same values.
  for (const StoredValue& value : kValues) values_.push_back(Utf8ToWide(settings_.Read(value.key)));
  return true;
}

void StatsWindow::OpenInPlaceOf(HWND opener) {
  if (!window_.get() && !Create()) return;
  opener_ = opener;
  ShowOnTop(window_.get());
  ShowWindow(opener, SW_HIDE);
}

LRESULT CALLBACK StatsWindow::Procedure(HWND window, UINT message, WPARAM wParam,
                                        LPARAM lParam) {
  StatsWindow* stats = WindowSelf<StatsWindow>(window, message, lParam);
  if (!stats) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_PAINT: {
      const ScopedPaint paint(window);
      PaintFrame(paint.dc(), kTitleFrame, kLook.background, stats->dpi_);
      for (const StoredValue& value : kValues)
        PaintFrame(paint.dc(), value.frame, kLook.background, stats->dpi_);
      PaintLabels(paint.dc(), kLabels, stats->dpi_);
      for (std::size_t row = 0; row < stats->values_.size(); ++row)
        PaintLabel(paint.dc(), ValueLabel(kValues[row].frame), stats->values_[row], stats->dpi_);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      switch (stats->click_.Follow(window, message, lParam, kLabels, stats->dpi_)) {
        case Action::CloseStats:
          // The opener comes back before this window goes: hiding the active
          // window first would hand the focus to another program's window,
          // which then opens above the topmost bar (seen under Wine).
          ShowOnTop(stats->opener_);
          ShowWindow(window, SW_HIDE);
          break;
        default:
          break;
      }
      return 0;
    case WM_CLOSE:
      return 0;  // the window closes only with the program
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace vornic
