#include "host/owner_keyboard.h"

namespace vornic {

OwnerKeysHeld::OwnerKeysHeld(WindowSystem& windows, WindowHandle client) : windows_(windows) {
  foreground_ = windows_.ForegroundWindow();
  if (foreground_ == 0) return;
  const std::uint32_t clientProcess = windows_.ProcessIdOf(client);
  if (clientProcess == 0 || windows_.ProcessIdOf(foreground_) != clientProcess) return;
  held_ = true;
  windows_.HoldOwnerKeys();
}

OwnerKeysHeld::~OwnerKeysHeld() {
  if (held_) windows_.ReleaseOwnerKeys();
}

OwnerKeyboardKept::OwnerKeyboardKept(WindowSystem& windows, WindowHandle mdi,
                                     WindowHandle client)
    : windows_(windows), mdi_(mdi), client_(client), keys_(windows, client) {
  if (!keys_.held()) return;
  clicks_ = windows_.OwnerClicks();
  focus_ = windows_.FocusedWindowOf(client_);
  activeChild_ = windows_.ActiveMdiChild(mdi_);
}

OwnerKeyboardKept::~OwnerKeyboardKept() {
  if (!keys_.held()) return;
  const bool his =
      windows_.OwnerClicks() != clicks_ || windows_.ForegroundWindow() != keys_.foreground();
  if (his || focus_ == 0 || windows_.FocusedWindowOf(client_) == focus_) return;
  // The room the box is in comes back in front of the client's windows
  // first, as when he clicks into it.
  if (activeChild_ != 0 && windows_.ActiveMdiChild(mdi_) != activeChild_) {
    windows_.ActivateMdiChild(mdi_, activeChild_);
  }
  windows_.GiveFocus(focus_);
}

}  // namespace vornic
