// vornic-password: sets, checks or clears the password that the reserved
// handle asks for. Only a salted slow hash of it is stored.
//   vornic-password            asks twice, without echo, and stores it
//   vornic-password --stdin    reads it from the first line of standard input
//   vornic-password --clear    removes it (the reserved handle can then not be taken)
//   vornic-password --status   says whether one is set
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "win32/ansi_text.h"
#include "win32/password_hash.h"

namespace {

std::string ReadLineWithoutEcho(const char* prompt) {
  std::fputs(prompt, stdout);
  std::fflush(stdout);
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  std::string line;
  if (GetConsoleMode(input, &mode)) {
    // Read the console in UTF-16 so that any character survives, as in the
    // password box.
    SetConsoleMode(input, (mode | ENABLE_LINE_INPUT) & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
    std::wstring wide;
    wchar_t buffer[256];
    DWORD read = 0;
    while (ReadConsoleW(input, buffer, 256, &read, nullptr) && read > 0) {
      wide.append(buffer, read);
      if (wide.back() == L'\n') break;
    }
    SetConsoleMode(input, mode);
    while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r')) wide.pop_back();
    line = vornic::WideToUtf8(wide);
  } else {
    std::getline(std::cin, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
  std::fputs("\n", stdout);
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  std::string option = argc > 1 ? argv[1] : "";
  if (option == "--clear") {
    vornic::ClearReservedHandlePassword();
    std::puts("The reserved-handle password is cleared.");
    return 0;
  }
  if (option == "--status") {
    bool set = vornic::ReservedHandlePasswordIsSet();
    std::puts(set ? "A reserved-handle password is set." : "No reserved-handle password is set.");
    return set ? 0 : 1;
  }
  std::string password;
  if (option == "--stdin") {
    std::getline(std::cin, password);
    if (!password.empty() && password.back() == '\r') password.pop_back();
  } else if (option.empty()) {
    password = ReadLineWithoutEcho("New password: ");
    if (ReadLineWithoutEcho("Again: ") != password) {
      std::fputs("The two entries differ; nothing was stored.\n", stderr);
      return 1;
    }
  } else {
    std::fputs("usage: vornic-password [--stdin | --clear | --status]\n", stderr);
    return 2;
  }
  if (password.empty()) {
    std::fputs("An empty password is not allowed; nothing was stored.\n", stderr);
    return 1;
  }
  if (!vornic::StoreReservedHandlePassword(password)) {
    std::fputs("The password could not be stored.\n", stderr);
    return 1;
  }
  std::puts("The reserved-handle password is set.");
  return 0;
}
