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

DWORD Milliseconds(double seconds) { return static_cast<DWORD>(seconds * 1000.0 + 0.5); }

// Far more than any chat transcript or input box holds. A window that
// claims more text, or keeps filling every buffer it is given, is not read
// (as one that does not answer) rather than grown into until memory ends.
constexpr size_t kMaxTextChars = size_t{16} * 1024 * 1024;

// A text that a Win32 call copies into a buffer of `bufferChars` characters,
// terminator included, returning how many it copied.
template <typename CopyInto>
std::string ReadIntoBuffer(int bufferChars, CopyInto copyInto) {
  if (bufferChars <= 0) return {};
  std::vector<char> buffer(static_cast<size_t>(bufferChars), '\0');
  int copied = copyInto(buffer.data(), bufferChars);
  if (copied <= 0) return {};
  copied = std::min(copied, bufferChars - 1);
  return AnsiToUtf8(std::string_view(buffer.data(), static_cast<size_t>(copied)));
}

}  // namespace

// Every message to the client goes with a bound (see ReplyGate): a plain
// SendMessage would wait for as long as the client does not answer, and
// with it the bar, Stats and Exit.
bool Win32WindowSystem::Send(WindowHandle window, UINT message, WPARAM wParam, LPARAM lParam,
                             LRESULT* result, bool wide) {
  if (window == 0) return false;
  HWND target = ToHwnd(window);
  const UINT flags = SMTO_NORMAL | SMTO_ABORTIFHUNG;
  DWORD_PTR answer = 0;
  switch (gate_.Before(MonotonicSeconds())) {
    case ReplyGate::Go::Refuse:
      return false;
    case ReplyGate::Go::ProbeFirst:
      if (!SendMessageTimeoutW(target, WM_NULL, 0, 0, flags, Milliseconds(kProbeTimeoutSeconds),
                               &answer)) {
        NoteFailure();
        return false;
      }
      gate_.Answered();
      break;
    case ReplyGate::Go::Send:
      break;
  }
  const LRESULT sent =
      wide ? SendMessageTimeoutW(target, message, wParam, lParam, flags,
                                 Milliseconds(kReplyTimeoutSeconds), &answer)
           : SendMessageTimeoutA(target, message, wParam, lParam, flags,
                                 Milliseconds(kReplyTimeoutSeconds), &answer);
  if (sent == 0) {
    NoteFailure();
    return false;
  }
  gate_.Answered();
  SetRefused(false);
  if (result) *result = static_cast<LRESULT>(answer);
  return true;
}

void Win32WindowSystem::SetRefused(bool refused) {
  if (refused == refused_) return;
  refused_ = refused;
  if (refusedChanged_) refusedChanged_(refused);
}

void Win32WindowSystem::NoteFailure() {
  const DWORD error = GetLastError();
  // A client started "as administrator" refuses messages from a program at
  // a lower integrity level; it answers nothing, but it is not hung.
  if (error == ERROR_ACCESS_DENIED) {
    SetRefused(true);
    return;
  }
  // A window that is gone is no hang either.
  if (error == ERROR_INVALID_WINDOW_HANDLE) return;
  gate_.TimedOut(MonotonicSeconds());
}

LRESULT Win32WindowSystem::SendOr(WindowHandle window, UINT message, WPARAM wParam,
                                  LPARAM lParam, LRESULT failed) {
  LRESULT result = 0;
  return Send(window, message, wParam, lParam, &result) ? result : failed;
}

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
  if (window == 0) return {};
  return ReadIntoBuffer(bufferChars, [window](char* buffer, int chars) {
    return GetWindowTextA(ToHwnd(window), buffer, chars);
  });
}

std::string Win32WindowSystem::ReadClassName(WindowHandle window,
                                             int bufferChars) {
  if (window == 0) return {};
  return ReadIntoBuffer(bufferChars, [window](char* buffer, int chars) {
    return GetClassNameA(ToHwnd(window), buffer, chars);
  });
}

bool Win32WindowSystem::SetText(WindowHandle window, const std::string& text) {
  std::string ansi = Utf8ToAnsi(text);
  return Send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(ansi.c_str()));
}

bool Win32WindowSystem::SendChar(WindowHandle window, unsigned code) {
  return Send(window, WM_CHAR, code, 0);
}

int Win32WindowSystem::ListCount(WindowHandle list) {
  return static_cast<int>(SendOr(list, LB_GETCOUNT, 0, 0, LB_ERR));
}

std::intptr_t Win32WindowSystem::ListItemData(WindowHandle list, int index) {
  return static_cast<std::intptr_t>(
      SendOr(list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0, LB_ERR));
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
  return static_cast<int>(SendOr(box, BM_GETCHECK, 0, 0, -1));
}

void Win32WindowSystem::Close(WindowHandle window) { Send(window, WM_CLOSE, 0, 0); }

std::optional<std::string> Win32WindowSystem::ReadControlText(WindowHandle window) {
  // One message for a text that fits (an input box's nearly always: the
  // owner's box is read this way every 30 ms); a longer one is read again
  // into a buffer twice the size.
  std::wstring text(kShortTextChars, L'\0');
  for (;;) {
    LRESULT copied = 0;
    if (!Send(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), &copied,
              true))
      return std::nullopt;
    copied = std::clamp<LRESULT>(copied, 0, static_cast<LRESULT>(text.size()) - 1);
    if (static_cast<size_t>(copied) + 2 < text.size()) {  // surely whole
      text.resize(static_cast<size_t>(copied));
      return WideToUtf8(text);
    }
    if (text.size() > kMaxTextChars) return std::nullopt;
    text.assign(text.size() * 2, L'\0');
  }
}

void Win32WindowSystem::SetSelection(WindowHandle edit, int start, int end) {
  Send(edit, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
}

// The transcript is read whole with WM_GETTEXT (in UTF-16) rather than by
// line: under Wine a cross-process EM_GETLINE is carried with a wrongly sized
// buffer, which cuts lines and in time crashes the program that answers it,
// and EM_GETTEXTRANGE's pointer is not carried across at all. One message a
// read: the buffer is sized from the last read, and only a text that fills
// it is measured and read again.
std::optional<WindowSystem::EditText> Win32WindowSystem::ReadEditText(WindowHandle edit) {
  if (edit == 0) return std::nullopt;
  std::wstring& buffer = scratch_;
  size_t capacity = std::max<size_t>(4096, last_.raw.size() + last_.raw.size() / 4 + 256);
  LRESULT copied = 0;
  for (;;) {
    buffer.assign(capacity, L'\0');
    if (!Send(edit, WM_GETTEXT, capacity, reinterpret_cast<LPARAM>(buffer.data()), &copied, true))
      return std::nullopt;
    if (copied < 0) copied = 0;
    // A rich edit cuts a text that does not fit before a CR LF it would
    // split, so only an answer two short of the buffer is surely whole.
    if (static_cast<size_t>(copied) + 2 < capacity) break;
    // It may have been cut: ask for the length and make room for all of it.
    LRESULT length = 0;
    if (!Send(edit, WM_GETTEXTLENGTH, 0, 0, &length, true)) return std::nullopt;
    if (capacity > kMaxTextChars || length > static_cast<LRESULT>(kMaxTextChars))
      return std::nullopt;
    capacity = std::max<size_t>(capacity * 2, static_cast<size_t>(std::max<LRESULT>(length, 0)) + 2);
  }
  buffer.resize(static_cast<size_t>(copied));
  if (last_.edit != edit || last_.raw != buffer) {
    last_.edit = edit;
    last_.raw.swap(buffer);
    last_.text = WideToUtf8(last_.raw);
    ++last_.stamp;
  }
  return EditText{last_.stamp, last_.text};
}

std::uint32_t Win32WindowSystem::ProcessIdOf(WindowHandle window) {
  DWORD pid = 0;
  if (GetWindowThreadProcessId(ToHwnd(window), &pid) == 0) return 0;
  return pid;
}

ProcessHandle Win32WindowSystem::OpenProcessForReading(std::uint32_t pid) {
  // Only the right the reads need: no DELETE, WRITE_DAC or WRITE_OWNER on
  // another program's process. Not inheritable.
  HANDLE process = OpenProcess(PROCESS_VM_READ, FALSE, pid);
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

std::string Win32WindowSystem::ReadMemoryText(ProcessHandle process, std::uint32_t address,
                                              std::size_t bytes) {
  std::vector<char> buffer(bytes, '\0');
  if (!ReadMemory(process, address, buffer.data(), buffer.size())) return {};
  const auto end = std::find(buffer.begin(), buffer.end(), '\0');
  return AnsiToUtf8(std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.begin())));
}

void Win32WindowSystem::CloseProcess(ProcessHandle process) {
  if (process != 0) CloseHandle(reinterpret_cast<HANDLE>(process));
}

WindowHandle Win32WindowSystem::ForegroundWindow() { return FromHwnd(GetForegroundWindow()); }

WindowHandle Win32WindowSystem::FocusedWindowOf(WindowHandle window) {
  const DWORD thread = GetWindowThreadProcessId(ToHwnd(window), nullptr);
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (thread == 0 || !GetGUIThreadInfo(thread, &info)) return 0;
  return FromHwnd(info.hwndFocus);
}

bool Win32WindowSystem::GiveFocus(WindowHandle window) {
  const HWND target = ToHwnd(window);
  const DWORD thread = GetWindowThreadProcessId(target, nullptr);
  if (thread == 0) return false;
  // SetFocus sends the windows losing and gaining the focus their messages
  // and waits for them: only a client that answers now is given it.
  if (!Send(window, WM_NULL, 0, 0)) return false;
  const DWORD self = GetCurrentThreadId();
  const bool attached = thread != self && AttachThreadInput(self, thread, TRUE);
  SetFocus(target);
  const bool focused = GetFocus() == target;
  if (attached) AttachThreadInput(self, thread, FALSE);
  return focused;
}

WindowHandle Win32WindowSystem::ActiveMdiChild(WindowHandle mdi) {
  return FromHwnd(reinterpret_cast<HWND>(SendOr(mdi, WM_MDIGETACTIVE, 0, 0, 0)));
}

void Win32WindowSystem::ActivateMdiChild(WindowHandle mdi, WindowHandle child) {
  Send(mdi, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(ToHwnd(child)), 0);
}

void Win32WindowSystem::HoldOwnerKeys() {
  if (ownerInput_) ownerInput_->HoldKeys();
}

void Win32WindowSystem::ReleaseOwnerKeys() {
  if (ownerInput_) ownerInput_->ReleaseKeys(*this);
}

std::uint64_t Win32WindowSystem::OwnerClicks() { return ownerInput_ ? ownerInput_->Clicks() : 0; }

void Win32WindowSystem::PumpEvents() {
  MSG message;
  // The wide forms, as the main loop's: the program's windows are Unicode
  // ones, and a key typed into one of their boxes during a wait must not
  // pass through the ANSI code page.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // Leave the quit for the main loop to see.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    if (filter_ && filter_(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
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
