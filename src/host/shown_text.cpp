#include "host/shown_text.h"

#include "state/text.h"

namespace vornic {

bool MayBeShownFormOf(std::string_view shown, std::string_view typed) {
  // A "?" is one byte for a character of one byte or more.
  if (shown.empty() || shown.size() > typed.size()) return false;
  const std::u32string shownPoints = DecodeUtf8(shown);
  const std::u32string typedPoints = DecodeUtf8(typed);
  if (shownPoints.size() > typedPoints.size()) return false;
  if (shownPoints.size() < typedPoints.size() && shownPoints.size() < kShortestCutForm)
    return false;
  for (std::size_t i = 0; i < shownPoints.size(); ++i) {
    if (shownPoints[i] != U'?' && shownPoints[i] != typedPoints[i]) return false;
  }
  return true;
}

}  // namespace vornic
