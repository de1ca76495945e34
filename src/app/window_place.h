#pragma once
// A window's remembered place: its outer edges in screen pixels when shown
// normally, and whether it was maximized, kept as one setting's text
// ("120 80 760 560 0"). Only the Lists window is remembered so, under
// HKCU\Software\Vornic\Guard, never in the Info key.
#include <optional>
#include <string>
#include <string_view>

namespace vornic {

struct WindowPlace {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool maximized = false;
  bool operator==(const WindowPlace&) const = default;
};

std::string FormatWindowPlace(const WindowPlace& place);
// Nothing for any other text (a value mended badly by hand, say): five
// whole numbers apart by one blank, edges within a million pixels, a width
// and a height above zero, and 0 or 1 for maximized.
std::optional<WindowPlace> ParseWindowPlace(std::string_view text);

}  // namespace vornic
