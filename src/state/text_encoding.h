#pragma once
// How a list file's bytes are encoded. Vornic writes the ANSI code page, as
// it always has; Notepad on Windows 10 and 11 saves UTF-8 by default, with or
// without a byte-order mark, and offers UTF-16 with a mark as "Unicode" and
// "Unicode big endian". A file is read in the encoding these rules find and
// written back in the same one.
#include <optional>
#include <string>
#include <string_view>

namespace vornic {

enum class TextEncoding {
  Ansi,             // the system's ANSI code page
  Utf8,             // UTF-8 without a byte-order mark
  Utf8WithMark,     // UTF-8 after the byte-order mark EF BB BF
  Utf16LeWithMark,  // UTF-16, low byte first, after FF FE (Notepad's "Unicode")
  Utf16BeWithMark,  // UTF-16, high byte first, after FE FF
};

// The rule: bytes that start with a byte-order mark are in its encoding
// (EF BB BF UTF-8, FF FE UTF-16 LE, FE FF UTF-16 BE); bytes without a mark
// that hold a NUL are in no encoding Vornic reads (UTF-16 or UTF-32 without
// a mark, or not text at all): none; bytes that are valid UTF-8 (no
// overlong forms, no surrogates, nothing past U+10FFFF, no sequence cut
// short) and hold at least one byte above 127 are UTF-8; any others, plain
// ASCII and empty files included, are ANSI. ANSI text with accents is
// almost never valid UTF-8; the one kind that is, such as "Ã©" in
// Windows-1252, reads as UTF-8, and ANSI text that begins "ÿþ" or "þÿ"
// reads as UTF-16.
std::optional<TextEncoding> DetectTextEncoding(std::string_view bytes);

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
// UTF-8 mark that are not valid UTF-8 stay as they are. None when the bytes
// cannot be understood: DetectTextEncoding finds no encoding, or the UTF-16
// after a mark has an odd number of bytes, a surrogate without its partner
// or a NUL character (FF FE 00 00 begins UTF-32). Such a file must be left
// as it is, never rewritten from a guess.
std::optional<DecodedText> DecodeText(std::string_view bytes, const AnsiCodePage& ansi);

struct EncodedText {
  std::string bytes;
  TextEncoding encoding;  // the one written
};

// The bytes of `text` in `encoding`, which DecodeText reads back as exactly
// `text`. Where `encoding` cannot promise that, the text is written as
// UTF-8 with a mark instead, which holds any text and which both Vornic and
// Notepad read right: text the ANSI code page cannot hold whole, ANSI bytes
// that would read as UTF-8 or UTF-16, a NUL, a leading U+FEFF that would
// pass for a mark, and bytes that are not UTF-8 (no command makes those).
// Any text UTF-16 can represent keeps a UTF-16 file UTF-16.
EncodedText EncodeText(std::string_view text, TextEncoding encoding,
                       const AnsiCodePage& ansi);

}  // namespace vornic
