#include "host/lower_text.h"

#include <cstdint>

namespace vornic {
namespace {

char32_t LowerCodePoint(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c < 0xC0) return c;
  // Latin-1 capitals, except the multiplication sign.
  if (c <= 0xDE) return c == 0xD7 ? c : c + 0x20;
  if (c >= 0x100 && c <= 0x17F) {
    if (c == 0x130) return U'i';  // capital I with dot
    if (c == 0x178) return 0xFF;  // capital Y with diaeresis
    const bool evenCapitals = (c <= 0x137) || (c >= 0x14A && c <= 0x177);
    const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (evenCapitals && c % 2 == 0) return c + 1;
    if (oddCapitals && c % 2 == 1) return c + 1;
    return c;
  }
  // Greek.
  if (c == 0x386) return 0x3AC;
  if (c >= 0x388 && c <= 0x38A) return c + 0x25;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 0x3F;
  if ((c >= 0x391 && c <= 0x3A1) || (c >= 0x3A3 && c <= 0x3AB)) return c + 0x20;
  // Cyrillic.
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x4FF)) {
    return c % 2 == 0 ? c + 1 : c;
  }
  if (c == 0x4C0) return 0x4CF;
  if (c >= 0x4C1 && c <= 0x4CE) return c % 2 == 1 ? c + 1 : c;
  return c;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // Every lowered letter lies below U+0800; wider ones are copied as bytes.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::string HostLowerText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out += static_cast<char>(LowerCodePoint(lead));
      ++i;
      continue;
    }
    // Only two-byte sequences can hold a capital we lower; anything else,
    // valid or not, is copied byte for byte.
    if ((lead & 0xE0) == 0xC0 && i + 1 < text.size() &&
        IsContinuation(static_cast<unsigned char>(text[i + 1])) && lead >= 0xC2) {
      const char32_t c = (static_cast<char32_t>(lead & 0x1F) << 6) |
                         (static_cast<unsigned char>(text[i + 1]) & 0x3F);
      AppendUtf8(out, LowerCodePoint(c));
      i += 2;
      continue;
    }
    out += text[i];
    ++i;
  }
  return out;
}

bool HostContainsText(std::string_view haystack, std::string_view needle) {
  if (haystack.empty()) return false;
  return HostLowerText(haystack).find(HostLowerText(needle)) != std::string::npos;
}

}  // namespace vornic
