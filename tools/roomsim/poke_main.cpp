// roomsim_poke: drives a running room simulator from outside, with the same
// window messages and memory reads a companion program uses, to try the
// simulator by hand and to check it across processes.
//   roomsim_poke keyword TEXT     type TEXT into the keyword box and press Enter
//   roomsim_poke post TEXT        send a line through the front room's input box
//   roomsim_poke list             print the front room's entries, read from memory
//   roomsim_poke open NAME        select NAME's entry and double-click it
//   roomsim_poke ignore NAME      tick NAME's ignore box (unignore: clear it)
//   roomsim_poke lines            print the front room's transcript lines
#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "text_codec.h"

namespace {

HWND FirstChild(HWND parent, const char* class_name, HWND after = nullptr) {
  return parent == nullptr ? nullptr : FindWindowExA(parent, after, class_name, nullptr);
}

HWND MdiClient() { return FirstChild(FindWindowA("AOL Frame25", nullptr), "MDIClient"); }

HWND FrontRoom() {
  const HWND client = MdiClient();
  for (HWND child = FirstChild(client, "AOL Child"); child != nullptr; child = FirstChild(client, "AOL Child", child)) {
    if (FirstChild(child, "RICHCNTL") && FirstChild(child, "_AOL_Listbox") && FirstChild(child, "_AOL_Static")) {
      return child;
    }
  }
  return nullptr;
}

void Pump() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

std::string ReadEntryName(HANDLE process, LRESULT item) {
  uint32_t member = 0;
  char name[21] = {};
  ReadProcessMemory(process, reinterpret_cast<void*>(static_cast<uintptr_t>(item) + 24), &member, 4, nullptr);
  ReadProcessMemory(process, reinterpret_cast<void*>(static_cast<uintptr_t>(member) + 6), name, 20, nullptr);
  return AnsiToUtf8(name);
}

std::vector<std::string> EntryNames(HWND list) {
  std::vector<std::string> names;
  DWORD pid = 0;
  GetWindowThreadProcessId(list, &pid);
  HANDLE process = OpenProcess(PROCESS_VM_READ, FALSE, pid);
  if (process == nullptr) return names;
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    names.push_back(ReadEntryName(process, SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
  }
  CloseHandle(process);
  return names;
}

HWND WaitForMemberWindow(const std::string& name, HWND& box) {
  const std::string caption = Utf8ToAnsi(name);
  for (int tries = 0; tries < 300; ++tries) {
    Pump();
    const HWND client = MdiClient();
    for (HWND child = FirstChild(client, "AOL Child"); child; child = FirstChild(client, "AOL Child", child)) {
      char text[200] = {};
      GetWindowTextA(child, text, sizeof text);
      box = FirstChild(child, "_AOL_Checkbox");
      if (caption == text && box != nullptr) return child;
    }
    Sleep(10);
  }
  return nullptr;
}

// Selects the member's entry and double-clicks the list; false when the
// front room lists no such member.
bool OpenMemberWindow(const std::string& name) {
  const HWND list = FirstChild(FrontRoom(), "_AOL_Listbox");
  const std::vector<std::string> names = EntryNames(list);
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] != name) continue;
    SendMessageA(list, LB_SETCURSEL, i, 0);
    SendMessageA(list, WM_LBUTTONDBLCLK, 0, 0);
    return true;
  }
  std::puts("no such entry");
  return false;
}

int SetIgnored(const std::string& name, bool ignored) {
  if (OpenMemberWindow(name)) {
    HWND box = nullptr;
    const HWND window = WaitForMemberWindow(name, box);
    if (window == nullptr) {
      std::puts("no member window");
      return 1;
    }
    for (int clicks = 0; clicks < 10; ++clicks) {
      SendMessageA(box, WM_LBUTTONDOWN, 0, 0);
      SendMessageA(box, WM_LBUTTONUP, 0, 0);
      if ((SendMessageA(box, BM_GETCHECK, 0, 0) == 1) == ignored) {
        SendMessageA(window, WM_CLOSE, 0, 0);
        std::printf("%s after %d click(s)\n", ignored ? "ticked" : "cleared", clicks + 1);
        return 0;
      }
    }
    SendMessageA(window, WM_CLOSE, 0, 0);
    std::puts("the box did not change");
  }
  return 1;
}

void PrintLines() {
  const HWND transcript = FirstChild(FrontRoom(), "RICHCNTL");
  const LRESULT count = SendMessageA(transcript, EM_GETLINECOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char buffer[1024] = {};
    *reinterpret_cast<WORD*>(buffer) = sizeof buffer - 1;
    const LRESULT length = SendMessageA(transcript, EM_GETLINE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
    std::printf("%ld: %s\n", static_cast<long>(i), AnsiToUtf8(std::string(buffer, static_cast<size_t>(length))).c_str());
  }
}

}  // namespace

int main() {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.push_back(WideToUtf8(wide[i]));
  LocalFree(wide);
  if (args.empty()) return 2;
  const std::string& verb = args[0];
  const std::string value = args.size() > 1 ? Utf8ToAnsi(args[1]) : std::string();
  if (verb == "keyword") {
    HWND box = FirstChild(FirstChild(FirstChild(FirstChild(FindWindowA("AOL Frame25", nullptr), "AOL Toolbar"),
                                                "_AOL_Toolbar"), "_AOL_Combobox"), "Edit");
    SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(value.c_str()));
    SendMessageA(box, WM_CHAR, ' ', 0);
    SendMessageA(box, WM_CHAR, '\r', 0);
    return box != nullptr ? 0 : 1;
  }
  if (verb == "post") {
    const HWND room = FrontRoom();
    const HWND input = FirstChild(room, "RICHCNTL", FirstChild(room, "RICHCNTL"));
    SendMessageA(input, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(value.c_str()));
    SendMessageA(input, WM_CHAR, '\r', 0);
    return input != nullptr ? 0 : 1;
  }
  if (verb == "list") {
    for (const std::string& name : EntryNames(FirstChild(FrontRoom(), "_AOL_Listbox"))) std::puts(name.c_str());
    return 0;
  }
  if (verb == "open") return OpenMemberWindow(args.size() > 1 ? args[1] : "") ? 0 : 1;
  if (verb == "ignore" || verb == "unignore") return SetIgnored(args.size() > 1 ? args[1] : "", verb == "ignore");
  if (verb == "lines") {
    PrintLines();
    return 0;
  }
  return 2;
}
