#pragma once
// The one place where text changes encoding: UTF-8 inside the program, the
// ANSI code page towards the AOL client's windows and the list files, UTF-16
// towards the wide Win32 calls.
#include <string>
#include <string_view>

namespace vornic {

std::string AnsiToUtf8(std::string_view ansi);
// Characters the ANSI code page cannot hold become the system's default
// character ("?").
std::string Utf8ToAnsi(std::string_view utf8);
std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view wide);

}  // namespace vornic
