/*
 * Starts the companion program as a child process and later ends it, by asking its window to close
 * and by force only after a time limit. A process handle in process_ tells End that there is
 * something to end. End clears it again, so a second call, such as the destructor's, returns at
 * once.
 */
#include "practice_vornic.h"

#include <string>

#include "message_pump.h"

namespace {

// Vornic's bar: its class (src/ui/main_window.h), asked to close as setup
// asks it.
constexpr wchar_t kBarClass[] = L"VornicMain";
constexpr DWORD kExitMilliseconds = 10000;

std::wstring OwnFolder() {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  // The backslash is kept, so a file name can be added directly.
  return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

}  // namespace

bool PracticeVornic::Start() {
  const std::wstring program = OwnFolder() + L"vornic.exe";
  // CreateProcessW may write into the command line, so it needs a buffer of its own.
  std::wstring commandLine = L"\"" + program + L"\" --practice";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  return CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process_) != 0;
}

void PracticeVornic::End() {
  if (!process_.hProcess) return;
  if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
    for (HWND bar = FindWindowExW(nullptr, nullptr, kBarClass, nullptr); bar;
         bar = FindWindowExW(nullptr, bar, kBarClass, nullptr)) {
      DWORD pid = 0;
      GetWindowThreadProcessId(bar, &pid);
      // Other running copies have bars of the same class; only the process started here is asked
      // to close.
      if (pid == process_.dwProcessId) PostMessageW(bar, WM_CLOSE, 0, 0);
    }
    // Its goodbye goes into this simulator's room: answer while it does.
    const ULONGLONG until = GetTickCount64() + kExitMilliseconds;
    while (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT && GetTickCount64() < until) {
      PumpPending();
      Sleep(10);
    }
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 1);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
  process_ = {};
}

PracticeVornic::~PracticeVornic() { End(); }
