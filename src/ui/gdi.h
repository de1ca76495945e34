#pragma once
// What the windows paint with: colours, brushes and fonts, and scoped holders
// for device contexts and selected objects, so that no path can leak a device
// context or leave an object selected.
#include <windows.h>

namespace vornic {

// A colour of a window's table: a fixed one, or a system colour, which the
// user's colour scheme decides and which is read where it is used.
struct Color {
  COLORREF rgb;
  int systemIndex;  // COLOR_BTNFACE and the like; -1 for `rgb`
};
constexpr Color Rgb(BYTE red, BYTE green, BYTE blue) { return {RGB(red, green, blue), -1}; }
constexpr Color SystemColor(int index) { return {0, index}; }
COLORREF ToColorRef(Color color);

// Brushes and fonts are made once and kept for the run: the windows that
// paint with them are never destroyed before the program ends, and a window
// class keeps its background brush beyond any one window.
HBRUSH SolidBrush(Color color);
// The regular-weight narrow font at `pointsX4` quarter points (39 is
// 9.75 pt) for the given dots per inch: "Arial Narrow" where installed, else
// a narrow replacement, else a plain sans font, never the full-width
// fallback that makes labels overflow.
HFONT NarrowFont(int pointsX4, int dpi);
// The system's message font, the one dialogs use, for the given dots per
// inch; bold for headings.
HFONT MessageFont(int dpi, bool bold = false);

// The screen's device context, for measuring.
class ScreenDc {
 public:
  ScreenDc() : dc_(GetDC(nullptr)) {}
  ~ScreenDc() {
    if (dc_) ReleaseDC(nullptr, dc_);
  }
  ScreenDc(const ScreenDc&) = delete;
  ScreenDc& operator=(const ScreenDc&) = delete;
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
};

// A window's painting, from BeginPaint to EndPaint.
class ScopedPaint {
 public:
  explicit ScopedPaint(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
  ~ScopedPaint() { EndPaint(window_, &paint_); }
  ScopedPaint(const ScopedPaint&) = delete;
  ScopedPaint& operator=(const ScopedPaint&) = delete;
  HDC dc() const { return dc_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_;
  HDC dc_;
};

// An object selected into a device context; the one it replaced comes back.
class ScopedSelect {
 public:
  ScopedSelect(HDC dc, HGDIOBJ object) : dc_(dc), replaced_(SelectObject(dc, object)) {}
  ~ScopedSelect() { SelectObject(dc_, replaced_); }
  ScopedSelect(const ScopedSelect&) = delete;
  ScopedSelect& operator=(const ScopedSelect&) = delete;

 private:
  HDC dc_;
  HGDIOBJ replaced_;
};

}  // namespace vornic
