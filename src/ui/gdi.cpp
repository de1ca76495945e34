#include "ui/gdi.h"

#include <cmath>
#include <string>
#include <vector>

#include "ui/dpi.h"

namespace vornic {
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
  const ScreenDc screen;
  EnumFontFamiliesExW(screen.dc(), &query, NoteFontFound, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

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

}  // namespace

COLORREF ToColorRef(Color color) {
  return color.systemIndex < 0 ? color.rgb : GetSysColor(color.systemIndex);
}

HBRUSH SolidBrush(Color color) {
  // The system's own brushes for its colours are never deleted.
  if (color.systemIndex >= 0) return GetSysColorBrush(color.systemIndex);
  struct Made {
    COLORREF rgb;
    HBRUSH brush;
  };
  static std::vector<Made> made;
  for (const Made& brush : made) {
    if (brush.rgb == color.rgb) return brush.brush;
  }
  made.push_back({color.rgb, CreateSolidBrush(color.rgb)});
  return made.back().brush;
}

HFONT NarrowFont(int pointsX4, int dpi) {
  struct Made {
    int pointsX4, dpi;
    HFONT font;
  };
  static std::vector<Made> made;
  for (const Made& font : made) {
    if (font.pointsX4 == pointsX4 && font.dpi == dpi) return font.font;
  }
  LOGFONTW font{};
  // 72 points an inch, so 288 quarter points.
  font.lfHeight = -static_cast<LONG>(std::lround(pointsX4 * static_cast<double>(dpi) / 288.0));
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = ANTIALIASED_QUALITY;
  wcsncpy(font.lfFaceName, NarrowFontFace().c_str(), LF_FACESIZE - 1);
  made.push_back({pointsX4, dpi, CreateFontIndirectW(&font)});
  return made.back().font;
}

HFONT MessageFont(int dpi, bool bold) {
  struct Made {
    int dpi;
    bool bold;
    HFONT font;
  };
  static std::vector<Made> made;
  for (const Made& font : made) {
    if (font.dpi == dpi && font.bold == bold) return font.font;
  }
  LOGFONTW font = MessageFontAt(dpi);
  if (bold) font.lfWeight = FW_BOLD;
  made.push_back({dpi, bold, CreateFontIndirectW(&font)});
  return made.back().font;
}

}  // namespace vornic
