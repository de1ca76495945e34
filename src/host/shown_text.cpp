#include "host/shown_text.h"

#include "state/text.h"

namespace vornic {

bool MayBeShownFormOf(std::string_view shown, std::string_view typed) {
  // A "?" is one byte for a character of one byte or more.
  if (shown.size() > typed.size()) return false;
  return MayBeShownFormOf(DecodeUtf8(shown), DecodeUtf8(typed));
}

bool MayBeShownFormOf(std::u32string_view shown, std::u32string_view typed) {
  if (shown.empty() || shown.size() > typed.size()) return false;
  if (shown.size() < typed.size() && shown.size() < kShortestCutForm) return false;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] != U'?' && shown[i] != typed[i]) return false;
  }
  return true;
}

}  // namespace vornic
