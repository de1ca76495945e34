#pragma once
// The rows of a window's table: labels and frames that the window paints
// itself, and what a click on a label does.
#include <windows.h>

#include <span>
#include <string_view>

#include "ui/gdi.h"
#include "ui/layout.h"

namespace vornic {

// What a click on a label (or a menu's item) does. Drag starts on the
// press, as a caption drag does; the others run on a press and release over
// the same label.
enum class Action { None, Drag, OpenStats, Exit, CloseStats, OpenLists, OpenReport, OpenTodaysLog };

// A label: text on a transparent background, one line or wrapped.
struct Label {
  std::wstring_view text;  // as designed; a window that changes it keeps the current text
  TwipsRect place;
  Color color;
  int pointsX4;  // font size in quarter points: 39 is 9.75 pt
  UINT format;   // DrawText alignment
  Action action = Action::None;
};

inline constexpr UINT kLeftLine = DT_LEFT | DT_SINGLELINE;
inline constexpr UINT kCentredLine = DT_CENTER | DT_SINGLELINE;

// A frame: an etched border with its caption, if any, set into the top edge
// in grey on the window's background.
struct Frame {
  std::wstring_view caption;
  TwipsRect place;
};

void PaintLabel(HDC dc, const Label& label, std::wstring_view text, int dpi);
void PaintLabels(HDC dc, std::span<const Label> labels, int dpi);
void PaintFrame(HDC dc, const Frame& frame, Color background, int dpi);

// A label acts as a button does: on the release, over the label that was
// pressed, with the mouse captured meanwhile. Acting on the press would hide
// the window under the pointer and let the release fall on whatever lies
// beneath it, another program's window among them.
class LabelClick {
 public:
  // Follows WM_LBUTTONDOWN, WM_LBUTTONUP and WM_CAPTURECHANGED over the
  // window's `labels` (later ones lie above earlier ones) and returns the
  // action to run now: a Drag label's on its press, any other's on a release
  // over the label it was pressed on; else None.
  Action Follow(HWND window, UINT message, LPARAM lParam, std::span<const Label> labels,
                int dpi);

 private:
  Action pressed_ = Action::None;  // held with the mouse captured
};

}  // namespace vornic
