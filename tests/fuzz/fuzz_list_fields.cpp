// Fuzzes the list file reader and writer. The input serves twice:
// - as a file: any bytes must split without a fault, exactly as the reader
//   did before it understood doubled quotes (unless two double quotes stand
//   in a row), and the list read must write and read back unchanged; its
//   encoding, whichever the rule finds, must decode and encode back to the
//   very same bytes (Latin-1 standing for the ANSI code page), and only
//   bytes in no encoding or broken UTF-16 may fail to decode;
// - as text: written in every encoding, it must read back unchanged;
// - as a list: its first byte separates arbitrary items in the rest, which
//   FormatListFile must write so that they read back as the same items,
//   quoting exactly those whose plain line would not read back as itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "fakes/latin1_code_page.h"
#include "state/list_file.h"
#include "state/text_encoding.h"

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The reader as it was, kept here to show that files written before the
// quoting rule still load as they did.
vornic::StringList ReadWithoutDoubledQuotes(std::string_view text) {
  vornic::StringList items;
  std::size_t at = 0;
  bool fieldPending = false;
  while (at < text.size() || fieldPending) {
    fieldPending = false;
    while (at < text.size() && IsBlank(text[at])) ++at;
    std::string field;
    if (at < text.size() && text[at] == '"') {
      const std::size_t close = text.find('"', at + 1);
      if (close == std::string_view::npos) {
        items.emplace_back(text.substr(at + 1));
        break;
      }
      field = std::string(text.substr(at + 1, close - at - 1));
      at = close + 1;
      while (at < text.size() && text[at] != ',' && !IsLineEnd(text[at])) ++at;
    } else {
      const std::size_t start = at;
      while (at < text.size() && text[at] != ',' && !IsLineEnd(text[at])) ++at;
      field = std::string(text.substr(start, at - start));
    }
    items.push_back(std::move(field));
    if (at < text.size()) {
      if (text[at] == ',') {
        ++at;
        fieldPending = true;
      } else if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
        at += 2;
      } else {
        ++at;
      }
    }
  }
  return items;
}

vornic::StringList SplitAt(std::string_view text, char separator) {
  vornic::StringList items;
  if (text.empty()) return items;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    items.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return items;
    start = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view contents(reinterpret_cast<const char*>(data), size);

  const vornic::StringList read = vornic::ParseListFields(contents);
  if (contents.find("\"\"") == std::string_view::npos &&
      read != ReadWithoutDoubledQuotes(contents)) {
    std::abort();
  }
  if (vornic::ParseListFields(vornic::FormatListFile(read)) != read) std::abort();

  const vornic::testing::Latin1CodePage latin1;
  const std::optional<vornic::DecodedText> decoded = vornic::DecodeText(contents, latin1);
  if (decoded) {
    if (decoded->encoding != vornic::DetectTextEncoding(contents)) std::abort();
    const vornic::EncodedText encoded =
        vornic::EncodeText(decoded->text, decoded->encoding, latin1);
    if (encoded.encoding != decoded->encoding || encoded.bytes != contents) std::abort();
  } else if (vornic::DetectTextEncoding(contents) &&
             *vornic::DetectTextEncoding(contents) != vornic::TextEncoding::Utf16LeWithMark &&
             *vornic::DetectTextEncoding(contents) != vornic::TextEncoding::Utf16BeWithMark) {
    std::abort();  // only UTF-16 after its mark, or no encoding at all, fails to decode
  }
  // Any text, in any encoding asked for, is written so that it reads back.
  for (const vornic::TextEncoding encoding :
       {vornic::TextEncoding::Ansi, vornic::TextEncoding::Utf8, vornic::TextEncoding::Utf8WithMark,
        vornic::TextEncoding::Utf16LeWithMark, vornic::TextEncoding::Utf16BeWithMark}) {
    const vornic::EncodedText written = vornic::EncodeText(contents, encoding, latin1);
    const std::optional<vornic::DecodedText> back = vornic::DecodeText(written.bytes, latin1);
    if (!back || back->text != contents) std::abort();
  }

  if (contents.empty()) return 0;
  const vornic::StringList items = SplitAt(contents.substr(1), contents[0]);
  if (vornic::ParseListFields(vornic::FormatListFile(items)) != items) std::abort();
  for (const std::string& item : items) {
    const std::string plain = item + "\r\n";
    const bool plainReadsBack = vornic::ParseListFields(plain) == vornic::StringList{item};
    if ((vornic::FormatListFile({item}) == plain) != plainReadsBack) std::abort();
  }
  return 0;
}
