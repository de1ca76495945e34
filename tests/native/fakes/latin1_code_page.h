#pragma once
// An ANSI code page for the native tests: ISO-8859-1 (Latin-1), where byte
// b is U+00b. As strict as the system's: a character above U+00FF has no
// form in it, and FromUtf8 says so.
#include <string>
#include <string_view>

#include "state/text.h"
#include "state/text_encoding.h"

namespace vornic::testing {

class Latin1CodePage : public AnsiCodePage {
 public:
  std::string ToUtf8(std::string_view ansi) const override {
    std::u32string codePoints;
    for (char byte : ansi) codePoints += static_cast<unsigned char>(byte);
    return EncodeUtf8(codePoints);
  }
  bool FromUtf8(std::string_view utf8, std::string& ansi) const override {
    ansi.clear();
    for (char32_t c : DecodeUtf8(utf8)) {
      if (c > 0xFF) return false;  // beyond Latin-1, or an invalid byte
      ansi += static_cast<char>(c);
    }
    return true;
  }
};

}  // namespace vornic::testing
