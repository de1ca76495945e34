#pragma once
// A WindowSystem for the measuring program that counts its calls.
#include <map>
#include <string>

#include "host/window_system.h"
#include "win32/win32_window_system.h"

namespace vornic::bench {

// Forwards to the Win32 window system and counts the calls by name, to
// show what one poll asks of the host.
class CountingWindowSystem : public vornic::WindowSystem {
 public:
  std::map<std::string, int> calls;
  WindowHandle FindTopWindow(const std::string& className) override {
    ++calls["FindTopWindow"];
    return inner_.FindTopWindow(className);
  }
  WindowHandle FindChildWindow(WindowHandle parent, WindowHandle after, const std::string& className) override {
    ++calls["FindChildWindow"];
    return inner_.FindChildWindow(parent, after, className);
  }
  int CaptionLength(WindowHandle window) override {
    ++calls["CaptionLength"];
    return inner_.CaptionLength(window);
  }
  std::string ReadCaption(WindowHandle window, int bufferChars) override {
    ++calls["ReadCaption"];
    return inner_.ReadCaption(window, bufferChars);
  }
  std::string ReadClassName(WindowHandle window, int bufferChars) override {
    ++calls["ReadClassName"];
    return inner_.ReadClassName(window, bufferChars);
  }
  bool SetText(WindowHandle window, const std::string& text) override {
    ++calls["SetText"];
    return inner_.SetText(window, text);
  }
  bool SendChar(WindowHandle window, unsigned code) override {
    ++calls["SendChar"];
    return inner_.SendChar(window, code);
  }
  int ListCount(WindowHandle list) override {
    ++calls["ListCount"];
    return inner_.ListCount(list);
  }
  std::intptr_t ListItemData(WindowHandle list, int index) override {
    ++calls["ListItemData"];
    return inner_.ListItemData(list, index);
  }
  void ListSelect(WindowHandle list, int index) override {
    ++calls["ListSelect"];
    return inner_.ListSelect(list, index);
  }
  void DoubleClick(WindowHandle window) override {
    ++calls["DoubleClick"];
    return inner_.DoubleClick(window);
  }
  void ButtonDown(WindowHandle window) override {
    ++calls["ButtonDown"];
    return inner_.ButtonDown(window);
  }
  void ButtonUp(WindowHandle window) override {
    ++calls["ButtonUp"];
    return inner_.ButtonUp(window);
  }
  int CheckState(WindowHandle box) override {
    ++calls["CheckState"];
    return inner_.CheckState(box);
  }
  void Close(WindowHandle window) override {
    ++calls["Close"];
    return inner_.Close(window);
  }
  std::optional<EditText> ReadEditText(WindowHandle edit) override {
    ++calls["ReadEditText"];
    return inner_.ReadEditText(edit);
  }
  std::optional<std::string> ReadControlText(WindowHandle window) override {
    ++calls["ReadControlText"];
    return inner_.ReadControlText(window);
  }
  void SetSelection(WindowHandle edit, int start, int end) override {
    ++calls["SetSelection"];
    inner_.SetSelection(edit, start, end);
  }
  std::uint32_t ProcessIdOf(WindowHandle window) override {
    ++calls["ProcessIdOf"];
    return inner_.ProcessIdOf(window);
  }
  ProcessHandle OpenProcessForReading(std::uint32_t pid) override {
    ++calls["OpenProcessForReading"];
    return inner_.OpenProcessForReading(pid);
  }
  bool ReadMemory(ProcessHandle process, std::uint32_t address, void* buffer, std::size_t size) override {
    ++calls["ReadMemory"];
    return inner_.ReadMemory(process, address, buffer, size);
  }
  std::string ReadMemoryText(ProcessHandle process, std::uint32_t address,
                             std::size_t bytes) override {
    ++calls["ReadMemoryText"];
    return inner_.ReadMemoryText(process, address, bytes);
  }
  void CloseProcess(ProcessHandle process) override {
    ++calls["CloseProcess"];
    return inner_.CloseProcess(process);
  }
  void PumpEvents() override {
    ++calls["PumpEvents"];
    return inner_.PumpEvents();
  }
  void SleepUntilEvent(double maxSeconds) override {
    ++calls["SleepUntilEvent"];
    return inner_.SleepUntilEvent(maxSeconds);
  }
  double TimeOfDay() override {
    ++calls["TimeOfDay"];
    return inner_.TimeOfDay();
  }
  double MonotonicSeconds() override {
    ++calls["MonotonicSeconds"];
    return inner_.MonotonicSeconds();
  }
  WindowHandle ForegroundWindow() override {
    ++calls["ForegroundWindow"];
    return inner_.ForegroundWindow();
  }
  WindowHandle FocusedWindowOf(WindowHandle window) override {
    ++calls["FocusedWindowOf"];
    return inner_.FocusedWindowOf(window);
  }
  bool GiveFocus(WindowHandle window) override {
    ++calls["GiveFocus"];
    return inner_.GiveFocus(window);
  }
  WindowHandle ActiveMdiChild(WindowHandle mdi) override {
    ++calls["ActiveMdiChild"];
    return inner_.ActiveMdiChild(mdi);
  }
  void ActivateMdiChild(WindowHandle mdi, WindowHandle child) override {
    ++calls["ActivateMdiChild"];
    inner_.ActivateMdiChild(mdi, child);
  }
  void HoldOwnerKeys() override {
    ++calls["HoldOwnerKeys"];
    inner_.HoldOwnerKeys();
  }
  void ReleaseOwnerKeys() override {
    ++calls["ReleaseOwnerKeys"];
    inner_.ReleaseOwnerKeys();
  }
  std::uint64_t OwnerClicks() override {
    ++calls["OwnerClicks"];
    return inner_.OwnerClicks();
  }

 private:
  Win32WindowSystem inner_;
};

}  // namespace vornic::bench
