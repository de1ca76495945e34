#include "state/text.h"

namespace vornic {
namespace {

constexpr char32_t kInvalidByteBase = 0x110000;

// Length of the valid UTF-8 sequence at `at`, 0 when it is not valid.
std::size_t SequenceLength(std::string_view text, std::size_t at,
                           char32_t& out) {
  const auto byte = [&](std::size_t i) {
    return static_cast<unsigned char>(text[i]);
  };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    out = lead;
    return 1;
  }
  std::size_t length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte(at + i) & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF ||
      (value >= 0xD800 && value <= 0xDFFF)) {
    return 0;
  }
  out = value;
  return length;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c >= kInvalidByteBase) {
    out += static_cast<char>(c - kInvalidByteBase);
  } else if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    char32_t c = 0;
    const std::size_t length = SequenceLength(text, at, c);
    if (length == 0) {
      out += kInvalidByteBase + static_cast<unsigned char>(text[at]);
      ++at;
    } else {
      out += c;
      at += length;
    }
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view codePoints) {
  std::string out;
  out.reserve(codePoints.size());
  for (char32_t c : codePoints) AppendUtf8(out, c);
  return out;
}

char32_t LowerCodePoint(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c < 0xC0) return c;
  // Latin-1 Supplement, without the multiplication sign.
  if (c <= 0xDE) return c == 0xD7 ? c : c + 32;
  // Latin Extended-A: capital and small letters alternate in pairs.
  if (c == 0x130) return U'i';  // capital I with dot above
  if (c >= 0x100 && c <= 0x137) return (c % 2 == 0) ? c + 1 : c;
  if (c >= 0x139 && c <= 0x148) return (c % 2 == 1) ? c + 1 : c;
  if (c >= 0x14A && c <= 0x177) return (c % 2 == 0) ? c + 1 : c;
  if (c == 0x178) return 0xFF;  // Y with diaeresis
  if (c >= 0x179 && c <= 0x17E) return (c % 2 == 1) ? c + 1 : c;
  // Latin Extended-B letters of the Vietnamese code page.
  if (c == 0x1A0 || c == 0x1AF) return c + 1;
  // Greek.
  if (c == 0x386) return 0x3AC;
  if (c >= 0x388 && c <= 0x38A) return c + 37;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 63;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
  // Cyrillic.
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c == 0x490) return 0x491;  // Ghe with upturn
  return c;
}

std::string LowerText(std::string_view text) {
  std::u32string codePoints = DecodeUtf8(text);
  for (char32_t& c : codePoints) c = LowerCodePoint(c);
  return EncodeUtf8(codePoints);
}

bool ContainsIgnoringCase(std::string_view haystack, std::string_view needle) {
  if (haystack.empty()) return false;
  if (needle.empty()) return true;
  // UTF-8 is self-synchronising, so a byte search of whole sequences finds
  // only whole characters.
  return LowerText(haystack).find(LowerText(needle)) != std::string::npos;
}

std::string TextFromCharacter(std::string_view text, std::size_t position) {
  const std::u32string codePoints = DecodeUtf8(text);
  if (position == 0) position = 1;
  if (position > codePoints.size()) return {};
  return EncodeUtf8(std::u32string_view(codePoints).substr(position - 1));
}

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace vornic
