#pragma once
// WindowSystem over user32 and kernel32: each method is the one call or
// message its name says, with exactly the arguments the host operations use.
#include <windows.h>

#include <functional>
#include <string>

#include "host/reply_gate.h"
#include "host/window_system.h"

namespace vornic {

// The owner's real input as low-level hooks see it (win32/box_watch_thread.h).
class OwnerInput {
 public:
  virtual ~OwnerInput() = default;
  virtual void HoldKeys() = 0;
  // `windows` is the caller's, for what the release reads of the client.
  virtual void ReleaseKeys(WindowSystem& windows) = 0;
  virtual std::uint64_t Clicks() const = 0;
};

class Win32WindowSystem : public WindowSystem {
 public:
  // `hungRetrySeconds`: after a message the client did not answer, how long
  // messages are held back before a probe may go (ReplyGate).
  explicit Win32WindowSystem(double hungRetrySeconds = kHungRetrySeconds)
      : gate_(hungRetrySeconds) {}

  WindowHandle FindTopWindow(const std::string& className) override;
  WindowHandle FindChildWindow(WindowHandle parent, WindowHandle after,
                               const std::string& className) override;
  int CaptionLength(WindowHandle window) override;
  std::string ReadCaption(WindowHandle window, int bufferChars) override;
  std::string ReadClassName(WindowHandle window, int bufferChars) override;
  bool SetText(WindowHandle window, const std::string& text) override;
  bool SendChar(WindowHandle window, unsigned code) override;
  int ListCount(WindowHandle list) override;
  std::intptr_t ListItemData(WindowHandle list, int index) override;
  void ListSelect(WindowHandle list, int index) override;
  void DoubleClick(WindowHandle window) override;
  void ButtonDown(WindowHandle window) override;
  void ButtonUp(WindowHandle window) override;
  int CheckState(WindowHandle box) override;
  void Close(WindowHandle window) override;
  std::optional<EditText> ReadEditText(WindowHandle edit) override;
  std::optional<std::string> ReadControlText(WindowHandle window) override;
  void SetSelection(WindowHandle edit, int start, int end) override;
  std::uint32_t ProcessIdOf(WindowHandle window) override;
  ProcessHandle OpenProcessForReading(std::uint32_t pid) override;
  bool ReadMemory(ProcessHandle process, std::uint32_t address, void* buffer,
                  std::size_t size) override;
  std::string ReadMemoryText(ProcessHandle process, std::uint32_t address,
                             std::size_t bytes) override;
  void CloseProcess(ProcessHandle process) override;
  WindowHandle ForegroundWindow() override;
  WindowHandle FocusedWindowOf(WindowHandle window) override;
  bool GiveFocus(WindowHandle window) override;
  WindowHandle ActiveMdiChild(WindowHandle mdi) override;
  void ActivateMdiChild(WindowHandle mdi, WindowHandle child) override;
  void HoldOwnerKeys() override;
  void ReleaseOwnerKeys() override;
  std::uint64_t OwnerClicks() override;
  void PumpEvents() override;
  void SleepUntilEvent(double maxSeconds) override;
  double TimeOfDay() override;
  double MonotonicSeconds() override;

  // `changed` hears when the client starts and stops refusing messages (it
  // runs at a higher integrity level than this program): nothing sent to it
  // can work meanwhile.
  void OnRefusedChange(std::function<void(bool refused)> changed) {
    refusedChanged_ = std::move(changed);
  }
  // `taken` sees each message PumpEvents is about to dispatch, as the main
  // loop does; one it takes (a dialog key of the Lists window) is not
  // dispatched again.
  void FilterMessages(std::function<bool(MSG& message)> taken) { filter_ = std::move(taken); }
  // Where the owner's keys are held and his clicks counted; without it
  // nothing is held and no click is seen.
  void UseOwnerInput(OwnerInput* input) { ownerInput_ = input; }

 private:
  // Sends with a bound; false when the message failed, timed out or was
  // held back. `wide` picks the UTF-16 form (for WM_GETTEXT).
  bool Send(WindowHandle window, UINT message, WPARAM wParam, LPARAM lParam,
            LRESULT* result = nullptr, bool wide = false);
  LRESULT SendOr(WindowHandle window, UINT message, WPARAM wParam, LPARAM lParam,
                 LRESULT failed);
  void NoteFailure();

  void SetRefused(bool refused);

  ReplyGate gate_;
  static constexpr std::size_t kShortTextChars = 256;
  bool refused_ = false;
  std::function<void(bool)> refusedChanged_;
  std::function<bool(MSG&)> filter_;
  OwnerInput* ownerInput_ = nullptr;
  // The text of the last read, kept to tell whether the next one differs.
  struct LastText {
    WindowHandle edit = 0;
    std::wstring raw;
    std::string text;
    std::uint64_t stamp = 0;
  };
  LastText last_;
  std::wstring scratch_;
};

}  // namespace vornic
