/*
 * Writes a window's place as five numbers in one line of text and reads it back, refusing the
 * whole text if any part is wrong.
 */
#include "app/window_place.h"

#include <charconv>

namespace vornic {
namespace {

// Keeps right minus left at 2000000 or less, well within an int.
constexpr int kFarthest = 1000000;

}  // namespace

std::string FormatWindowPlace(const WindowPlace& place) {
  return std::to_string(place.left) + " " + std::to_string(place.top) + " " +
         std::to_string(place.right) + " " + std::to_string(place.bottom) + " " +
         (place.maximized ? "1" : "0");
}

std::optional<WindowPlace> ParseWindowPlace(std::string_view text) {
  int numbers[5];
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 5; ++i) {
    if (i > 0) {
      // Just one blank is skipped, so in "120  80" the second blank reaches from_chars, which
      // fails on it.
      if (at == end || *at != ' ') return std::nullopt;
      ++at;
    }
    // from_chars takes a leading "-", never a "+" or a blank.
    const auto [next, error] = std::from_chars(at, end, numbers[i]);
    // A number too large for an int also comes back as an error.
    if (error != std::errc() || next == at) return std::nullopt;
    at = next;
  }
  if (at != end) return std::nullopt;
  for (int i = 0; i < 4; ++i) {
    if (numbers[i] < -kFarthest || numbers[i] > kFarthest) return std::nullopt;
  }
  if (numbers[4] != 0 && numbers[4] != 1) return std::nullopt;
  const WindowPlace place{numbers[0], numbers[1], numbers[2], numbers[3], numbers[4] == 1};
  // "120 80 760 560 0" passes as 640 by 480; equal or swapped edges do not.
  if (place.right <= place.left || place.bottom <= place.top) return std::nullopt;
  return place;
}

}  // namespace vornic
