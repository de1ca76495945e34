#include "win32/ansi_text.h"

#include <windows.h>

namespace vornic {
namespace {

std::wstring ToWide(UINT codePage, std::string_view text) {
  if (text.empty()) return {};
  int length = MultiByteToWideChar(codePage, 0, text.data(),
                                   static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()),
                      wide.data(), length);
  return wide;
}

std::string FromWide(UINT codePage, std::wstring_view wide) {
  if (wide.empty()) return {};
  // A character the code page cannot hold becomes "?", never a look-alike:
  // "ā" sent as "a" would name someone else, and the client's echo of a
  // notice could no longer be told as ours. (UTF-8 refuses the flag.)
  const DWORD flags =
      codePage == CP_UTF8 || (codePage == CP_ACP && GetACP() == CP_UTF8) ? 0 : WC_NO_BEST_FIT_CHARS;
  int length = WideCharToMultiByte(codePage, flags, wide.data(),
                                   static_cast<int>(wide.size()), nullptr, 0,
                                   nullptr, nullptr);
  std::string text(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(codePage, flags, wide.data(), static_cast<int>(wide.size()),
                      text.data(), length, nullptr, nullptr);
  return text;
}

}  // namespace

std::string AnsiToUtf8(std::string_view ansi) {
  return FromWide(CP_UTF8, ToWide(CP_ACP, ansi));
}
std::string Utf8ToAnsi(std::string_view utf8) {
  return FromWide(CP_ACP, ToWide(CP_UTF8, utf8));
}
std::wstring Utf8ToWide(std::string_view utf8) { return ToWide(CP_UTF8, utf8); }

bool SystemAnsiCodePage::FromUtf8(std::string_view utf8, std::string& ansi) const {
  // A system whose ANSI code page is UTF-8 holds every character (and the
  // call below refuses its flags for that code page).
  if (GetACP() == CP_UTF8) {
    ansi.assign(utf8);
    return true;
  }
  const std::wstring wide = ToWide(CP_UTF8, utf8);
  ansi.clear();
  if (wide.empty()) return true;
  // Without WC_NO_BEST_FIT_CHARS, "ā" would quietly become "a".
  BOOL usedDefault = FALSE;
  const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(),
                                         static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                         &usedDefault);
  if (length <= 0 || usedDefault) return false;
  ansi.resize(static_cast<size_t>(length));
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                      ansi.data(), length, nullptr, nullptr);
  return true;
}
std::string WideToUtf8(std::wstring_view wide) {
  return FromWide(CP_UTF8, wide);
}

}  // namespace vornic
