#include "state/text_encoding.h"

#include <utility>

#include "state/text.h"

namespace vornic {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

bool StartsWith(std::string_view bytes, std::string_view mark) {
  return bytes.substr(0, mark.size()) == mark;
}

// UTF-16 code units after the mark, as UTF-8; none when they are not text.
std::optional<std::string> Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  const auto unit = [&](std::size_t at) -> char32_t {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    return bigEndian ? (first << 8) | second : (second << 8) | first;
  };
  std::u32string codePoints;
  codePoints.reserve(bytes.size() / 2);
  for (std::size_t at = 0; at < bytes.size(); at += 2) {
    char32_t c = unit(at);
    if (c == 0 || (c >= 0xDC00 && c <= 0xDFFF)) return std::nullopt;
    if (c >= 0xD800 && c <= 0xDBFF) {
      at += 2;
      if (at >= bytes.size()) return std::nullopt;
      const char32_t low = unit(at);
      if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
    }
    codePoints += c;
  }
  return EncodeUtf8(codePoints);
}

void AppendUnit(std::string& bytes, char32_t unit, bool bigEndian) {
  const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
  bytes += bigEndian ? high : low;
  bytes += bigEndian ? low : high;
}

// False when the text holds bytes that are not UTF-8, which UTF-16 cannot hold.
bool Utf8ToUtf16(std::string_view text, bool bigEndian, std::string& bytes) {
  for (const char32_t c : DecodeUtf8(text)) {
    if (c > 0x10FFFF) return false;
    if (c >= 0x10000) {
      AppendUnit(bytes, 0xD800 + ((c - 0x10000) >> 10), bigEndian);
      AppendUnit(bytes, 0xDC00 + ((c - 0x10000) & 0x3FF), bigEndian);
    } else {
      AppendUnit(bytes, c, bigEndian);
    }
  }
  return true;
}

bool EncodeIn(std::string_view text, TextEncoding encoding, const AnsiCodePage& ansi,
              std::string& bytes) {
  switch (encoding) {
    case TextEncoding::Ansi:
      return ansi.FromUtf8(text, bytes);
    case TextEncoding::Utf8:
      bytes = text;
      return true;
    case TextEncoding::Utf8WithMark:
      bytes = kUtf8Mark;
      bytes += text;
      return true;
    case TextEncoding::Utf16LeWithMark:
      bytes = kUtf16LeMark;
      return Utf8ToUtf16(text, false, bytes);
    case TextEncoding::Utf16BeWithMark:
      bytes = kUtf16BeMark;
      return Utf8ToUtf16(text, true, bytes);
  }
  return false;
}

}  // namespace

std::optional<TextEncoding> DetectTextEncoding(std::string_view bytes) {
  if (StartsWith(bytes, kUtf8Mark)) return TextEncoding::Utf8WithMark;
  if (StartsWith(bytes, kUtf16LeMark)) return TextEncoding::Utf16LeWithMark;
  if (StartsWith(bytes, kUtf16BeMark)) return TextEncoding::Utf16BeWithMark;
  if (bytes.find('\0') != std::string_view::npos) return std::nullopt;
  bool beyondAscii = false;
  for (const char32_t c : DecodeUtf8(bytes)) {
    if (c > 0x10FFFF) return TextEncoding::Ansi;  // a byte of no valid sequence
    if (c >= 0x80) beyondAscii = true;
  }
  return beyondAscii ? TextEncoding::Utf8 : TextEncoding::Ansi;
}

std::optional<DecodedText> DecodeText(std::string_view bytes, const AnsiCodePage& ansi) {
  const std::optional<TextEncoding> encoding = DetectTextEncoding(bytes);
  if (!encoding) return std::nullopt;
  switch (*encoding) {
    case TextEncoding::Ansi:
      return DecodedText{ansi.ToUtf8(bytes), *encoding};
    case TextEncoding::Utf8:
      return DecodedText{std::string(bytes), *encoding};
    case TextEncoding::Utf8WithMark:
      return DecodedText{std::string(bytes.substr(kUtf8Mark.size())), *encoding};
    case TextEncoding::Utf16LeWithMark:
    case TextEncoding::Utf16BeWithMark:
      break;
  }
  std::optional<std::string> text =
      Utf16ToUtf8(bytes.substr(kUtf16LeMark.size()),
                  *encoding == TextEncoding::Utf16BeWithMark);
  if (!text) return std::nullopt;
  return DecodedText{std::move(*text), *encoding};
}

EncodedText EncodeText(std::string_view text, TextEncoding encoding,
                       const AnsiCodePage& ansi) {
  // Checked by reading the bytes back, so that no rule of DetectTextEncoding
  // can take a file Vornic wrote for another encoding.
  std::string bytes;
  if (EncodeIn(text, encoding, ansi, bytes)) {
    const std::optional<DecodedText> back = DecodeText(bytes, ansi);
    if (back && back->text == text) return {std::move(bytes), encoding};
  }
  std::string marked(kUtf8Mark);
  marked += text;
  return {std::move(marked), TextEncoding::Utf8WithMark};
}

}  // namespace vornic
