#include "host/keyword.h"

#include "host/aol_classes.h"

namespace vornic {
namespace {

// A space before the Enter: see docs/BEHAVIOUR.md, "Working the client's windows".
constexpr unsigned kSpace = 32;
constexpr unsigned kCarriageReturn = 13;
constexpr const char* kPrivateRoomAddress = "aol://2719:2-2-";

}  // namespace

void OpenKeyword(WindowSystem& windows, const std::string& keyword) {
  const WindowHandle main = windows.FindTopWindow(aol::kMainWindow);
  const WindowHandle toolbar = windows.FindChildWindow(main, 0, aol::kToolbar);
  const WindowHandle inner = windows.FindChildWindow(toolbar, 0, aol::kInnerToolbar);
  const WindowHandle combo = windows.FindChildWindow(inner, 0, aol::kComboBox);
  const WindowHandle box = windows.FindChildWindow(combo, 0, aol::kEdit);
  // Without the keyword in the box, Enter would open whatever was there.
  if (!windows.SetText(box, keyword)) return;
  windows.SendChar(box, kSpace);
  windows.SendChar(box, kCarriageReturn);
}

void EnterPrivateRoom(WindowSystem& windows, const std::string& room) {
  OpenKeyword(windows, kPrivateRoomAddress + room);
}

}  // namespace vornic
