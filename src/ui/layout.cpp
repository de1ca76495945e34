#include "ui/layout.h"

#include <cmath>

namespace vornic {

int TwipsToPixels(int twips, int dpi) {
  return static_cast<int>(std::lround(twips * static_cast<double>(dpi) / 1440.0));
}

int DisplayDpi() {
  HDC screen = GetDC(nullptr);
  int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

namespace {

int CALLBACK NoteFontFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool FontInstalled(const wchar_t* face) {
  LOGFONTW query{};
  query.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(query.lfFaceName, face, LF_FACESIZE - 1);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &query, NoteFontFound, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

}  // namespace

const std::wstring& NarrowFontFace() {
  static const std::wstring face = [] {
    for (const wchar_t* candidate :
         {L"Arial Narrow", L"Liberation Sans Narrow", L"Nimbus Sans Narrow",
          L"Nimbus Sans L Condensed", L"Arial", L"Liberation Sans"})
      if (FontInstalled(candidate)) return std::wstring(candidate);
    return std::wstring(L"MS Shell Dlg");
  }();
  return face;
}

HFONT CreateNarrowFont(double points, int dpi) {
  LOGFONTW font{};
  font.lfHeight = -static_cast<LONG>(std::lround(points * dpi / 72.0));
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = ANTIALIASED_QUALITY;
  wcsncpy(font.lfFaceName, NarrowFontFace().c_str(), LF_FACESIZE - 1);
  return CreateFontIndirectW(&font);
}

RECT LabelPixels(const PaintedLabel& label, int dpi) {
  return RECT{TwipsToPixels(label.twips.left, dpi), TwipsToPixels(label.twips.top, dpi),
              TwipsToPixels(label.twips.right, dpi), TwipsToPixels(label.twips.bottom, dpi)};
}

void DrawPaintedLabel(HDC dc, const PaintedLabel& label, int dpi) {
  RECT box = LabelPixels(label, dpi);
  HGDIOBJ old = SelectObject(dc, label.font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, label.color);
  DrawTextW(dc, label.text.c_str(), -1, &box, label.format | DT_NOPREFIX);
  SelectObject(dc, old);
}

bool LabelHit(const PaintedLabel& label, POINT point, int dpi) {
  RECT box = LabelPixels(label, dpi);
  return PtInRect(&box, point) != FALSE;
}

}  // namespace vornic
