#include "state/text_encoding.h"

#include <utility>

#include "state/text.h"

namespace vornic {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

TextEncoding DetectTextEncoding(std::string_view bytes) {
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    return TextEncoding::Utf8WithMark;
  }
  bool beyondAscii = false;
  for (const char32_t c : DecodeUtf8(bytes)) {
    if (c > 0x10FFFF) return TextEncoding::Ansi;  // a byte of no valid sequence
    if (c >= 0x80) beyondAscii = true;
  }
  return beyondAscii ? TextEncoding::Utf8 : TextEncoding::Ansi;
}

DecodedText DecodeText(std::string_view bytes, const AnsiCodePage& ansi) {
  switch (const TextEncoding encoding = DetectTextEncoding(bytes)) {
    case TextEncoding::Utf8WithMark:
      return {std::string(bytes.substr(kByteOrderMark.size())), encoding};
    case TextEncoding::Utf8:
      return {std::string(bytes), encoding};
    case TextEncoding::Ansi:
      break;
  }
  return {ansi.ToUtf8(bytes), TextEncoding::Ansi};
}

EncodedText EncodeText(std::string_view text, TextEncoding encoding,
                       const AnsiCodePage& ansi) {
  if (encoding == TextEncoding::Ansi) {
    std::string bytes;
    if (ansi.FromUtf8(text, bytes)) return {std::move(bytes), encoding};
    encoding = TextEncoding::Utf8WithMark;
  }
  if (encoding == TextEncoding::Utf8WithMark) {
    std::string bytes(kByteOrderMark);
    bytes += text;
    return {std::move(bytes), encoding};
  }
  return {std::string(text), encoding};
}

}  // namespace vornic
