#pragma once
// Twips: the program's windows are laid out in twips (1440 an inch) and keep
// their physical size at any display resolution.
#include <windows.h>

namespace vornic {

// A place inside a window's client area, in twips.
struct TwipsRect {
  int left, top, width, height;
};

// Pixels for a length in twips at the given dots per inch.
int TwipsToPixels(int twips, int dpi);
// The place in client pixels. Each edge is converted on its own, so that
// places that touch in twips touch in pixels too.
RECT ToPixels(const TwipsRect& place, int dpi);
// The display's dots per inch (96 when unknown).
int DisplayDpi();

}  // namespace vornic
