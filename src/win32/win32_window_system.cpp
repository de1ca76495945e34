#include "win32/win32_window_system.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "win32/ansi_text.h"
#include "win32/window_handles.h"

namespace vornic {
namespace {

LRESULT Send(WindowHandle window, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageA(ToHwnd(window), message, wParam, lParam);
}

}  // namespace

WindowHandle Win32WindowSystem::FindTopWindow(const std::string& className) {
  return FromHwnd(FindWindowA(Utf8ToAnsi(className).c_str(), nullptr));
}

WindowHandle Win32WindowSystem::FindChildWindow(WindowHandle parent,
                                                WindowHandle after,
                                                const std::string& className) {
  // FindWindowEx with a null parent would search the top-level windows;
  // a lookup under a missing window must find nothing.
  if (parent == 0) return 0;
  return FromHwnd(FindWindowExA(ToHwnd(parent), ToHwnd(after),
                                Utf8ToAnsi(className).c_str(), nullptr));
}

int Win32WindowSystem::CaptionLength(WindowHandle window) {
  if (window == 0) return 0;
  return GetWindowTextLengthA(ToHwnd(window));
}

std::string Win32WindowSystem::ReadCaption(WindowHandle window,
                                           int bufferChars) {
  if (window == 0 || bufferChars <= 0) return {};
  std::vector<char> buffer(static_cast<size_t>(bufferChars), '\0');
  int copied = GetWindowTextA(ToHwnd(window), buffer.data(), bufferChars);
  if (copied <= 0) return {};
  copied = std::min(copied, bufferChars - 1);
  return AnsiToUtf8(std::string_view(buffer.data(), static_cast<size_t>(copied)));
}

std::string Win32WindowSystem::ReadClassName(WindowHandle window,
                                             int bufferChars) {
  if (window == 0 || bufferChars <= 0) return {};
  std::vector<char> buffer(static_cast<size_t>(bufferChars), '\0');
  int copied = GetClassNameA(ToHwnd(window), buffer.data(), bufferChars);
  if (copied <= 0) return {};
  copied = std::min(copied, bufferChars - 1);
  return AnsiToUtf8(std::string_view(buffer.data(), static_cast<size_t>(copied)));
}

void Win32WindowSystem::SetText(WindowHandle window, const std::string& text) {
  std::string ansi = Utf8ToAnsi(text);
  Send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(ansi.c_str()));
}

void Win32WindowSystem::SendChar(WindowHandle window, unsigned code) {
  Send(window, WM_CHAR, code, 0);
}

int Win32WindowSystem::ListCount(WindowHandle list) {
  return static_cast<int>(Send(list, LB_GETCOUNT, 0, 0));
}

std::intptr_t Win32WindowSystem::ListItemData(WindowHandle list, int index) {
  return static_cast<std::intptr_t>(
      Send(list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

void Win32WindowSystem::ListSelect(WindowHandle list, int index) {
  Send(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void Win32WindowSystem::DoubleClick(WindowHandle window) {
  Send(window, WM_LBUTTONDBLCLK, 0, 0);
}

void Win32WindowSystem::ButtonDown(WindowHandle window) {
  Send(window, WM_LBUTTONDOWN, 0, 0);
}

void Win32WindowSystem::ButtonUp(WindowHandle window) {
  Send(window, WM_LBUTTONUP, 0, 0);
}

int Win32WindowSystem::CheckState(WindowHandle box) {
  return static_cast<int>(Send(box, BM_GETCHECK, 0, 0));
}

void Win32WindowSystem::Close(WindowHandle window) { Send(window, WM_CLOSE, 0, 0); }

int Win32WindowSystem::EditLineCount(WindowHandle edit) {
  return static_cast<int>(Send(edit, EM_GETLINECOUNT, 0, 0));
}

std::string Win32WindowSystem::EditLine(WindowHandle edit, int line) {
  if (edit == 0 || line < 0) return {};
  LRESULT start = Send(edit, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
  if (start < 0) return {};
  LRESULT length = Send(edit, EM_LINELENGTH, static_cast<WPARAM>(start), 0);
  // Room for the line break that ends a paragraph, and EM_GETLINE's size word.
  size_t capacity = static_cast<size_t>(length < 0 ? 0 : length) + 4;
  if (capacity > 0xFFFF) capacity = 0xFFFF;
  std::vector<char> buffer(capacity + 1, '\0');
  WORD size = static_cast<WORD>(capacity);
  std::memcpy(buffer.data(), &size, sizeof size);
  LRESULT copied = Send(edit, EM_GETLINE, static_cast<WPARAM>(line),
                        reinterpret_cast<LPARAM>(buffer.data()));
  if (copied <= 0) return {};
  if (static_cast<size_t>(copied) > capacity) copied = static_cast<LRESULT>(capacity);
  return AnsiToUtf8(std::string_view(buffer.data(), static_cast<size_t>(copied)));
}

std::uint32_t Win32WindowSystem::ProcessIdOf(WindowHandle window) {
  DWORD pid = 0;
  if (GetWindowThreadProcessId(ToHwnd(window), &pid) == 0) return 0;
  return pid;
}

ProcessHandle Win32WindowSystem::OpenProcessForReading(std::uint32_t pid) {
  // STANDARD_RIGHTS_REQUIRED | PROCESS_VM_READ, not inheritable.
  HANDLE process = OpenProcess(0xF0010, FALSE, pid);
  return reinterpret_cast<ProcessHandle>(process);
}

bool Win32WindowSystem::ReadMemory(ProcessHandle process, std::uint32_t address,
                                   void* buffer, std::size_t size) {
  // Read into a scratch buffer first: a failed read must leave the caller's
  // buffer exactly as it was.
  std::vector<unsigned char> scratch(size);
  SIZE_T read = 0;
  BOOL ok = ReadProcessMemory(reinterpret_cast<HANDLE>(process),
                              reinterpret_cast<LPCVOID>(static_cast<uintptr_t>(address)),
                              scratch.data(), size, &read);
  if (!ok || read != size) return false;
  std::memcpy(buffer, scratch.data(), size);
  return true;
}

void Win32WindowSystem::CloseProcess(ProcessHandle process) {
  if (process != 0) CloseHandle(reinterpret_cast<HANDLE>(process));
}

void Win32WindowSystem::PumpEvents() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // Leave the quit for the main loop to see.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void Win32WindowSystem::SleepUntilEvent(double maxSeconds) {
  if (!(maxSeconds > 0)) return;
  double milliseconds = std::ceil(maxSeconds * 1000.0);
  DWORD timeout = milliseconds > 3600000.0 ? 3600000 : static_cast<DWORD>(milliseconds);
  MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT,
                              MWMO_INPUTAVAILABLE);
}

double Win32WindowSystem::TimeOfDay() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return now.wHour * 3600.0 + now.wMinute * 60.0 + now.wSecond +
         now.wMilliseconds / 1000.0;
}

double Win32WindowSystem::MonotonicSeconds() {
  static const double frequency = [] {
    LARGE_INTEGER value;
    QueryPerformanceFrequency(&value);
    return static_cast<double>(value.QuadPart);
  }();
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) / frequency;
}

}  // namespace vornic
