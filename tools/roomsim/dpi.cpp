/*
 * Scales lengths by the screen's density, read once: at 120, 100 becomes 125.
 */
#include "dpi.h"

int Scaled(int pixels) {
  static const int dpi = [] {
    HDC screen = GetDC(nullptr);
    const int found = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    return found > 0 ? found : 96;
  }();
  return MulDiv(pixels, dpi, 96);
}
