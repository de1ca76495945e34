// vornic-password: sets, checks or clears the password that the reserved
// handle asks for. Only a salted slow hash of it is stored.
//   vornic-password            asks twice at the console, without echo, and
//                              stores it
//   vornic-password --stdin    reads it from a pipe or file: the whole input
//                              must be one line (see piped_password.h)
//   vornic-password --clear    removes it (the reserved handle can then not be taken)
//   vornic-password --status   says whether one is set, or damaged
//   ... --pause                then waits for Enter, so that a window opened
//                              for the tool alone (the Start-menu entry)
//                              stays until its result has been read
//   ... --practice             the practice profile's password instead of
//                              yours (vornic.exe --practice)
// Exit code: 0 done (--status: one is set), 1 failed (--status: none is
// set), 2 bad options or refused input (--stdin input that is not one
// password line; asking without a console, or --stdin at one), 3 (--status)
// a record is stored but damaged: it matches nothing, as Vornic's box says.
// Whichever way it comes, the password is hashed as UTF-8 text, as the
// password box hashes what is typed into it. Typed text is read into buffers
// of our own (no C runtime buffering) and wiped before the tool ends.
#include <windows.h>

#include <cstdio>
#include <string>

#include "piped_password.h"
#include "win32/password_hash.h"
#include "win32/profile.h"
#include "win32/secret_text.h"

namespace {

// Longer lines are refused rather than cut.
constexpr size_t kMaxPasswordChars = 1024;
// A character takes at most 4 bytes in UTF-8, or in any console code page.
constexpr size_t kMaxPasswordBytes = kMaxPasswordChars * 4;
static_assert(kMaxPasswordBytes == 4096, "the piped limit's message names 4096 bytes");
constexpr const char* kTooLongTyped =
    "The password is too long (more than 1024 characters); nothing was stored.\n";
// Piped bytes are counted before their code page is known.
constexpr const char* kTooLongPiped =
    "The password is too long (more than 4096 bytes); nothing was stored.\n";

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

// The whole of a pipe or file, into one buffer of our own that never grows
// (so that no copy is left behind); false when there was more than `limit`
// bytes.
bool ReadWholeInput(HANDLE input, std::string& bytes, size_t limit) {
  bytes.reserve(limit);
  char buffer[4096];
  DWORD read = 0;
  bool fits = true;
  while (fits && ReadFile(input, buffer, sizeof buffer, &read, nullptr) && read > 0) {
    const size_t room = limit - bytes.size();
    fits = read <= room;
    bytes.append(buffer, fits ? read : room);
  }
  vornic::WipeBytes(buffer, sizeof buffer);
  return fits;
}

int Fail(const char* message, std::string& first, std::string& second) {
  vornic::WipeSecret(first);
  vornic::WipeSecret(second);
  std::fputs(message, stderr);
  return 1;
}

bool HasConsoleInput() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

bool ReadPasswordLine(const char* prompt, std::string& line) {
  std::fputs(prompt, stdout);
  std::fflush(stdout);
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  GetConsoleMode(input, &mode);
  const bool fits = ReadConsoleLine(input, mode, line);
  std::fputs("\n", stdout);
  return fits;
}

// Why piped input is refused; nullptr when it is one password line.
const char* Refusal(vornic::PipedPasswordProblem problem) {
  using Problem = vornic::PipedPasswordProblem;
  switch (problem) {
    case Problem::None:
      return nullptr;
    case Problem::Empty:
      return "An empty password is not allowed; nothing was stored.\n";
    case Problem::NotOneLine:
      return "The input holds more than one line, and --stdin takes exactly one: the "
             "password, with at most one line break after it. Nothing was stored.\n";
    case Problem::HasNul:
      return "The input holds NUL bytes (is it UTF-16?); give the password as UTF-8 or in "
             "the console's code page. Nothing was stored.\n";
    case Problem::TooLong:
      return kTooLongPiped;
  }
  return kTooLongPiped;
}

// --stdin: the whole of standard input, a pipe or a file, is the password
// line. 0 with the password in `password`, or the exit code after saying
// why nothing is stored.
int TakePasswordFromInput(std::string& password) {
  if (HasConsoleInput()) {
    std::fputs("--stdin reads a pipe or a file. At a console, run vornic-password without "
               "--stdin: it asks for the password twice without showing it.\n",
               stderr);
    return 2;
  }
  // Room for a byte-order mark and a CR LF around the longest password;
  // input that does not fit is too long, whatever else it holds.
  std::string bytes;
  const bool fits = ReadWholeInput(GetStdHandle(STD_INPUT_HANDLE), bytes, kMaxPasswordBytes + 5);
  const vornic::PipedPassword taken =
      fits ? vornic::TakePipedPassword(bytes, kMaxPasswordBytes)
           : vornic::PipedPassword{vornic::PipedPasswordProblem::TooLong, {}};
  const char* refusal = Refusal(taken.problem);
  if (!refusal) {
    const UINT codePage = GetConsoleCP();
    vornic::SecretBytesToUtf8(taken.password, codePage ? codePage : GetACP(), password);
  }
  vornic::WipeSecret(bytes);
  if (!refusal) return 0;
  std::fputs(refusal, stderr);
  return 2;
}

// Without --stdin: asked twice at the console, the typing hidden. 0 with
// the password in `password`, or the exit code after saying why not.
int AskForPassword(std::string& password) {
  if (!HasConsoleInput()) {
    std::fputs("There is no console to ask at (standard input is a pipe or a file). Give "
               "the password on one line with --stdin instead; nothing was stored.\n",
               stderr);
    return 2;
  }
  switch (vornic::ReadStoredPassword()) {
    case vornic::StoredPassword::Set:
      std::puts("Vornic: a new password for the reserved handle replaces the one set now.");
      break;
    case vornic::StoredPassword::Damaged:
      std::puts("Vornic: the stored password is damaged; a new one replaces it.");
      break;
    case vornic::StoredPassword::None:
      std::puts("Vornic: set the password that the reserved handle asks for.");
      break;
  }
  std::string again;
  int code = 0;
  if (!ReadPasswordLine("New password: ", password) || !ReadPasswordLine("Again: ", again)) {
    code = Fail(kTooLongTyped, password, again);
  } else if (again != password) {
    code = Fail("The two entries differ; nothing was stored.\n", password, again);
  } else if (password.empty()) {
    code = Fail("An empty password is not allowed; nothing was stored.\n", password, again);
  }
  vornic::WipeSecret(again);
  return code;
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
    switch (vornic::ReadStoredPassword()) {
      case vornic::StoredPassword::Set:
        std::puts("A reserved-handle password is set.");
        return 0;
      case vornic::StoredPassword::Damaged:
        std::puts("The stored reserved-handle password is damaged: it matches nothing, so the "
                  "reserved handle cannot be taken. Set it again with vornic-password.");
        return 3;
      case vornic::StoredPassword::None:
        break;
    }
    std::puts("No reserved-handle password is set.");
    return 1;
  }
  std::string password;
  if (const int code = option == "--stdin" ? TakePasswordFromInput(password)
                                           : AskForPassword(password)) {
    vornic::WipeSecret(password);
    return code;
  }
  const bool stored = vornic::StoreReservedHandlePassword(password);
  vornic::WipeSecret(password);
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
    } else if (argument == vornic::kPracticeOption) {
      vornic::UseProfile(vornic::Profile::Practice);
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
    std::fputs("usage: vornic-password [--stdin | --clear | --status] [--pause] [--practice]\n",
               stderr);
  std::fflush(stdout);
  std::fflush(stderr);
  if (pause) WaitForEnter();
  return code;
}
