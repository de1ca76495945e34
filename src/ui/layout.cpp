/*
 * Converts twips to whole pixels by rounding, edge by edge, at a resolution the caller passes in.
 */
#include "ui/layout.h"

#include <cmath>

#include "ui/gdi.h"

namespace vornic {

int TwipsToPixels(int twips, int dpi) {
  // Rounds to nearest: 100 twips at 96 dpi is 6.67, so 7 pixels.
  return static_cast<int>(std::lround(twips * static_cast<double>(dpi) / 1440.0));
}

RECT ToPixels(const TwipsRect& place, int dpi) {
  return RECT{TwipsToPixels(place.left, dpi), TwipsToPixels(place.top, dpi),
              TwipsToPixels(place.left + place.width, dpi),
              TwipsToPixels(place.top + place.height, dpi)};
}

int DisplayDpi() {
  const ScreenDc screen;
  const int dpi = screen.dc() ? GetDeviceCaps(screen.dc(), LOGPIXELSY) : 96;
  return dpi > 0 ? dpi : 96;
}

}  // namespace vornic
