#pragma once
// How a list file's bytes are encoded. Vornic writes the ANSI code page, as
// it always has; Notepad on Windows 10 and 11 saves UTF-8 by default, with or
// without a byte-order mark. A file is read in the encoding these rules find
// and written back in the same one.
#include <string>
#include <string_view>

namespace vornic {

enum class TextEncoding {
  Ansi,          // the system's ANSI code page
  Utf8,          // UTF-8 without a byte-order mark
  Utf8WithMark,  // UTF-8 after the byte-order mark EF BB BF
};

// The rule: bytes that start with the byte-order mark are UTF-8 with a mark;
// bytes that are valid UTF-8 (no overlong forms, no surrogates, nothing past
// U+10FFFF, no sequence cut short) and hold at least one byte above 127 are
// UTF-8; any others, plain ASCII and empty files included, are ANSI. ANSI
// text with accents is almost never valid UTF-8; the one kind that is, such
// as "Ã©" in Windows-1252, reads as UTF-8.
TextEncoding DetectTextEncoding(std::string_view bytes);

// The system's ANSI code page, which only the platform knows.
class AnsiCodePage {
 public:
  virtual ~AnsiCodePage() = default;
  virtual std::string ToUtf8(std::string_view ansi) const = 0;
  // False when a character of `utf8` has no form of its own in the code
  // page (a look-alike such as "a" for "ā" does not count); `ansi` is then
  // unspecified.
  virtual bool FromUtf8(std::string_view utf8, std::string& ansi) const = 0;
};

struct DecodedText {
  std::string text;  // UTF-8, without a byte-order mark
  TextEncoding encoding;
};

// A file's bytes as UTF-8 text, by DetectTextEncoding's rule. Bytes after a
// mark that are not valid UTF-8 stay as they are.
DecodedText DecodeText(std::string_view bytes, const AnsiCodePage& ansi);

struct EncodedText {
  std::string bytes;
  TextEncoding encoding;  // the one written
};

// The bytes of `text` in `encoding`. Text that the ANSI code page cannot
// hold whole is written as UTF-8 with a mark instead, so that no character
// is lost or replaced; the mark makes both Vornic and Notepad read it right.
EncodedText EncodeText(std::string_view text, TextEncoding encoding,
                       const AnsiCodePage& ansi);

}  // namespace vornic
