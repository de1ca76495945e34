#pragma once
// The one place where text changes encoding: UTF-8 inside the program, the
// ANSI code page towards the AOL client's windows and the list files, UTF-16
// towards the wide Win32 calls.
#include <string>
#include <string_view>

#include "state/text_encoding.h"

namespace vornic {

std::string AnsiToUtf8(std::string_view ansi);
// Characters the ANSI code page cannot hold become the system's default
// character ("?").
std::string Utf8ToAnsi(std::string_view utf8);
std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view wide);

// The list files' ANSI text, in the system's code page.
class SystemAnsiCodePage : public AnsiCodePage {
 public:
  std::string ToUtf8(std::string_view ansi) const override { return AnsiToUtf8(ansi); }
  bool FromUtf8(std::string_view utf8, std::string& ansi) const override;
};

}  // namespace vornic
