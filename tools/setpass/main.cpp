// vornic-password: sets, checks or clears the password that the reserved
// handle asks for. Only a salted slow hash of it is stored.
//   vornic-password            asks twice, without echo, and stores it
//   vornic-password --stdin    reads it from the first line of standard input
//   vornic-password --clear    removes it (the reserved handle can then not be taken)
//   vornic-password --status   says whether one is set
//   ... --pause                then waits for Enter, so that a window opened
//                              for the tool alone (the Start-menu entry)
//                              stays until its result has been read
// Exit code: 0 done (--status: one is set), 1 failed (--status: none is
// set), 2 bad options.
// Whichever way it comes, the password is hashed as UTF-8 text, as the
// password box hashes what is typed into it. Typed text is read into buffers
// of our own (no C runtime buffering) and wiped before the tool ends.
#include <windows.h>

#include <cstdio>
#include <string>

#include "win32/password_hash.h"
#include "win32/secret_text.h"

namespace {

// Longer lines are refused rather than cut.
constexpr size_t kMaxPasswordChars = 1024;

// One line typed at the console, echo off, read in UTF-16 so that any
// character survives.
bool ReadConsoleLine(HANDLE input, DWORD mode, std::string& line) {
  SetConsoleMode(input, (mode | ENABLE_LINE_INPUT) & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
  std::wstring wide;
  wide.reserve(kMaxPasswordChars + 2);  // no reallocation leaves a copy behind
  wchar_t buffer[64];
  DWORD read = 0;
  bool fits = true;
  while (ReadConsoleW(input, buffer, 64, &read, nullptr) && read > 0) {
    if (wide.size() + read <= wide.capacity())
      wide.append(buffer, read);
    else
      fits = false;
    if (buffer[read - 1] == L'\n') break;
  }
  vornic::WipeBytes(buffer, sizeof buffer);
  SetConsoleMode(input, mode);
  while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r')) wide.pop_back();
  if (fits) vornic::SecretWideToUtf8(wide, line);
  vornic::WipeSecret(wide);
  return fits;
}

// One line from a pipe or file, read a byte at a time so that nothing past
// its end is taken from the next line. Its bytes are decoded as the console's
// input code page (the ANSI one without a console) unless they are UTF-8.
bool ReadPipedLine(HANDLE input, std::string& line) {
  std::string bytes;
  bytes.reserve(kMaxPasswordChars * 4 + 2);
  char byte = 0;
  DWORD read = 0;
  bool fits = true;
  while (ReadFile(input, &byte, 1, &read, nullptr) && read == 1 && byte != '\n') {
    if (bytes.size() < bytes.capacity())
      bytes += byte;
    else
      fits = false;
  }
  vornic::WipeBytes(&byte, 1);
  if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
  UINT codePage = GetConsoleCP();
  if (fits) vornic::SecretBytesToUtf8(bytes, codePage ? codePage : GetACP(), line);
  vornic::WipeSecret(bytes);
  return fits;
}

bool ReadPasswordLine(const char* prompt, std::string& line) {
  std::fputs(prompt, stdout);
  std::fflush(stdout);
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  bool fits = GetConsoleMode(input, &mode) ? ReadConsoleLine(input, mode, line)
                                           : ReadPipedLine(input, line);
  std::fputs("\n", stdout);
  return fits;
}

int Fail(const char* message, std::string& first, std::string& second) {
  vornic::WipeSecret(first);
  vornic::WipeSecret(second);
  std::fputs(message, stderr);
  return 1;
}

// Waits for Enter (or the end of the input).
void WaitForEnter() {
  std::fputs("Press Enter to close this window.", stdout);
  std::fflush(stdout);
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  if (GetConsoleMode(input, &mode)) {
    wchar_t buffer[64];
    DWORD read = 0;
    while (ReadConsoleW(input, buffer, 64, &read, nullptr) && read > 0 &&
           buffer[read - 1] != L'\n') {
    }
  } else {
    char byte = 0;
    DWORD read = 0;
    while (ReadFile(input, &byte, 1, &read, nullptr) && read == 1 && byte != '\n') {
    }
  }
  std::fputs("\n", stdout);
}

int Run(const std::string& option) {
  if (option == "--clear") {
    if (!vornic::ClearReservedHandlePassword()) {
      std::fputs("The reserved-handle password could not be removed; it is still set.\n", stderr);
      return 1;
    }
    std::puts("The reserved-handle password is cleared.");
    return 0;
  }
  if (option == "--status") {
    bool set = vornic::ReservedHandlePasswordIsSet();
    std::puts(set ? "A reserved-handle password is set." : "No reserved-handle password is set.");
    return set ? 0 : 1;
  }
  std::string password, again;
  const char* tooLong = "The password is too long (more than 1024 characters); nothing was stored.\n";
  if (option == "--stdin") {
    if (!ReadPipedLine(GetStdHandle(STD_INPUT_HANDLE), password))
      return Fail(tooLong, password, again);
  } else {
    std::puts(vornic::ReservedHandlePasswordIsSet()
                  ? "Vornic: a new password for the reserved handle replaces the one set now."
                  : "Vornic: set the password that the reserved handle asks for.");
    if (!ReadPasswordLine("New password: ", password) ||
        !ReadPasswordLine("Again: ", again))
      return Fail(tooLong, password, again);
    if (again != password)
      return Fail("The two entries differ; nothing was stored.\n", password, again);
  }
  if (password.empty())
    return Fail("An empty password is not allowed; nothing was stored.\n", password, again);
  const bool stored = vornic::StoreReservedHandlePassword(password);
  vornic::WipeSecret(password);
  vornic::WipeSecret(again);
  if (!stored) {
    std::fputs("The password could not be stored.\n", stderr);
    return 1;
  }
  std::puts("The reserved-handle password is set.");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string option;
  bool pause = false, usable = true;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--pause") {
      pause = true;
    } else if (option.empty() &&
               (argument == "--stdin" || argument == "--clear" || argument == "--status")) {
      option = argument;
    } else {
      usable = false;
    }
  }
  int code = 2;
  if (usable)
    code = Run(option);
  else
    std::fputs("usage: vornic-password [--stdin | --clear | --status] [--pause]\n", stderr);
  std::fflush(stdout);
  std::fflush(stderr);
  if (pause) WaitForEnter();
  return code;
}
