#pragma once
// Twips, fonts and painted labels: the program's windows are laid out in
// twips and keep their physical size at any display resolution.
#include <windows.h>

#include <string>

namespace vornic {

// Pixels for a length in twips at the given dots per inch (1440 twips an inch).
int TwipsToPixels(int twips, int dpi);
// The display's dots per inch (96 when unknown).
int DisplayDpi();

// "Arial Narrow" where installed, else a narrow replacement, else a plain
// sans font: never the full-width fallback that makes labels overflow.
const std::wstring& NarrowFontFace();
// A regular-weight narrow font at `points` (e.g. 9.75) for the given dpi.
HFONT CreateNarrowFont(double points, int dpi);

// What a click on a label does. Drag starts on the press, as a caption
// drag does; the others run on a press and release over the same label.
enum class Action { None, Drag, OpenStats, Exit, CloseStats };

// A label drawn by its window: transparent background, one line or wrapped.
struct PaintedLabel {
  std::wstring text;
  RECT twips;  // left, top, right, bottom inside the window, in twips
  HFONT font;
  COLORREF color;
  UINT format;  // DrawText alignment flags
  Action action = Action::None;
};

RECT LabelPixels(const PaintedLabel& label, int dpi);
void DrawPaintedLabel(HDC dc, const PaintedLabel& label, int dpi);
bool LabelHit(const PaintedLabel& label, POINT point, int dpi);

}  // namespace vornic
