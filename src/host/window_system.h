#pragma once
// The one seam between the host operations and the platform: every window,
// process, event and clock call that driving the AOL client needs.
//
// Contract for every implementation:
// - Window handles are 32-bit values; 0 means "no window". A call on window 0
//   does nothing and answers 0, -1 or "" as the Win32 call would.
// - Strings are UTF-8; the Win32 adapter converts to and from the ANSI code
//   page at this boundary and nowhere else.
// - Nothing throws. Failures come back as the Win32 call reports them.
// - Every message to the client's windows waits for its answer at most
//   kReplyTimeoutSeconds (reply_gate.h). A message that is not answered in
//   time fails like any other: the call returns its failure value (false,
//   -1, nothing), and a void call has had no effect that can be counted on.
//   After a timeout, messages fail at once, unsent, until a short probe a
//   little later is answered (ReplyGate). Window searches, captions, class
//   names and memory reads send the client no message and never wait.
// - Only PumpEvents dispatches the program's pending events (the windows'
//   and timers' handlers run inside it; a chat line read then waits its
//   turn). SleepUntilEvent blocks without dispatching anything.
// - The object is owned by the caller that built it and outlives every
//   operation that uses it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vornic {

using WindowHandle = std::uint32_t;
using ProcessHandle = std::uintptr_t;  // 0 = not opened

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // FindWindowA(className, nullptr): the first top-level window of the class.
  virtual WindowHandle FindTopWindow(const std::string& className) = 0;
  // FindWindowExA(parent, after, className, nullptr): the first direct child
  // of the class after `after` (0 = from the start) in child order.
  virtual WindowHandle FindChildWindow(WindowHandle parent, WindowHandle after,
                                       const std::string& className) = 0;
  // GetWindowTextLengthA.
  virtual int CaptionLength(WindowHandle window) = 0;
  // GetWindowTextA into a buffer of `bufferChars` characters, terminator
  // included: at most bufferChars - 1 characters come back.
  virtual std::string ReadCaption(WindowHandle window, int bufferChars) = 0;
  // GetClassNameA into a buffer of `bufferChars` characters.
  virtual std::string ReadClassName(WindowHandle window, int bufferChars) = 0;

  // SendMessage WM_SETTEXT, wParam 0, lParam the NUL-terminated text;
  // true when the window took it.
  virtual bool SetText(WindowHandle window, const std::string& text) = 0;
  // SendMessage WM_CHAR, wParam code, lParam 0; true when it was answered.
  virtual bool SendChar(WindowHandle window, unsigned code) = 0;
  // SendMessage LB_GETCOUNT (-1 on failure).
  virtual int ListCount(WindowHandle list) = 0;
  // SendMessage LB_GETITEMDATA, wParam index (-1 on failure).
  virtual std::intptr_t ListItemData(WindowHandle list, int index) = 0;
  // SendMessage LB_SETCURSEL, wParam index.
  virtual void ListSelect(WindowHandle list, int index) = 0;
  // SendMessage WM_LBUTTONDBLCLK, wParam 0, lParam 0.
  virtual void DoubleClick(WindowHandle window) = 0;
  // SendMessage WM_LBUTTONDOWN / WM_LBUTTONUP, wParam 0, lParam 0.
  virtual void ButtonDown(WindowHandle window) = 0;
  virtual void ButtonUp(WindowHandle window) = 0;
  // SendMessage BM_GETCHECK: 1 ticked, 0 clear, -1 no answer.
  virtual int CheckState(WindowHandle box) = 0;
  // SendMessage WM_CLOSE.
  virtual void Close(WindowHandle window) = 0;
  // The whole text of an edit control (WM_GETTEXT). Two reads of the same
  // control give the same stamp only when the text is the same, so a caller
  // that kept the last text can skip an unchanged one; a stamp may also
  // change while the text stays. Nothing when the window could not be read.
  struct EditText {
    std::uint64_t stamp = 0;
    std::string text;
  };
  virtual std::optional<EditText> ReadEditText(WindowHandle edit) = 0;

  // SendMessage WM_GETTEXT: the whole text of a small control such as the
  // input box (read again into a larger buffer when it fills the first).
  // Nothing when the window could not be read.
  virtual std::optional<std::string> ReadControlText(WindowHandle window) = 0;
  // SendMessage EM_SETSEL, wParam start, lParam end (character positions).
  virtual void SetSelection(WindowHandle edit, int start, int end) = 0;

  // GetWindowThreadProcessId: the owning process id, 0 when none.
  virtual std::uint32_t ProcessIdOf(WindowHandle window) = 0;
  // OpenProcess(PROCESS_VM_READ, FALSE, pid): 0 when refused.
  virtual ProcessHandle OpenProcessForReading(std::uint32_t pid) = 0;
  // ReadProcessMemory of `size` bytes at a 32-bit address; on failure the
  // buffer is left as it was and false comes back.
  virtual bool ReadMemory(ProcessHandle process, std::uint32_t address,
                          void* buffer, std::size_t size) = 0;
  // ReadProcessMemory of `bytes` bytes at a 32-bit address, taken as text
  // in the ANSI code page up to its first zero byte (all of them when there
  // is none): UTF-8, like every other text the seam gives. "" when the read
  // fails.
  virtual std::string ReadMemoryText(ProcessHandle process, std::uint32_t address,
                                     std::size_t bytes) = 0;
  // CloseHandle.
  virtual void CloseProcess(ProcessHandle process) = 0;

  // The owner's keyboard, which a member walk would take from him: the
  // member window it opens takes the focus, and keys he types meanwhile
  // would go into it (a blank ticks its ignore box).
  // GetForegroundWindow.
  virtual WindowHandle ForegroundWindow() = 0;
  // GetGUIThreadInfo of `window`'s thread: the window that has the
  // keyboard focus there (0: none, or no answer).
  virtual WindowHandle FocusedWindowOf(WindowHandle window) = 0;
  // SetFocus(window) on behalf of its thread (AttachThreadInput to it for
  // the call); true when the focus is there after it.
  virtual bool GiveFocus(WindowHandle window) = 0;
  // SendMessage WM_MDIGETACTIVE to an MDI client: its active child, or 0.
  virtual WindowHandle ActiveMdiChild(WindowHandle mdi) = 0;
  // SendMessage WM_MDIACTIVATE, wParam child.
  virtual void ActivateMdiChild(WindowHandle mdi, WindowHandle child) = 0;
  // Keys the owner types from HoldOwnerKeys to ReleaseOwnerKeys reach no
  // window meanwhile; they are typed again, in order, at the release, into
  // whatever has the focus then. A hold ends by itself after
  // kMostKeyHoldSeconds, should a release never come.
  static constexpr double kMostKeyHoldSeconds = 15;
  virtual void HoldOwnerKeys() = 0;
  virtual void ReleaseOwnerKeys() = 0;
  // The owner's mouse button presses so far (real input, not the clicks
  // sent as messages): a click of his during a walk is his choice of where
  // the keyboard goes.
  virtual std::uint64_t OwnerClicks() = 0;

  // Dispatch every pending event of this thread, then return.
  virtual void PumpEvents() = 0;
  // Block until an event is pending or `maxSeconds` have passed; dispatches
  // nothing. Lets waits sleep instead of spinning.
  virtual void SleepUntilEvent(double maxSeconds) = 0;
  // Local time of day, seconds since midnight, with a fraction.
  virtual double TimeOfDay() = 0;
  // A monotonic clock in seconds with sub-second resolution.
  virtual double MonotonicSeconds() = 0;
};

}  // namespace vornic
