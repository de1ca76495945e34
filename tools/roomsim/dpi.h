#pragma once
// The simulator's layout is drawn up in pixels at 96 dots per inch. Its
// manifest declares it DPI-aware, so that Windows does not blur it on a
// larger scale setting; it scales that layout itself instead.
#include <windows.h>

// `pixels` at 96 dots per inch, on the screen's scale.
int Scaled(int pixels);
