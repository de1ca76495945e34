#pragma once
// Keeps the owner's keyboard where he was typing while Vornic works the
// client's windows (docs/BEHAVIOUR.md, "Working the client's windows").
//
// A member walk opens and closes a member window, which takes the keyboard
// focus from his input box: keys he types meanwhile would go into the
// member window (a blank ticks or clears its ignore box), and after it
// closes into whatever the client activates next. A notice is set into his
// very box, read back and sent, and his draft put back: a key that lands
// in between is overwritten or goes out with the notice. So while the
// client is the program in front, both hold his keys (they reach no
// window), and once done the walk gives the focus back to the window and
// control that had it; then the keys are typed there, in order. A mouse
// click of his during a walk is his choice: the focus is left where it put
// it, and his keys follow it. While another program is in front, nothing
// touches his keyboard.
#include <cstdint>

#include "host/window_system.h"

namespace vornic {

// Holds the owner's keys while `client` (any of the client's windows)
// belongs to the program in front; typed again when it goes.
class OwnerKeysHeld {
 public:
  OwnerKeysHeld(WindowSystem& windows, WindowHandle client);
  ~OwnerKeysHeld();
  OwnerKeysHeld(const OwnerKeysHeld&) = delete;
  OwnerKeysHeld& operator=(const OwnerKeysHeld&) = delete;
  bool held() const { return held_; }
  WindowHandle foreground() const { return foreground_; }

 private:
  WindowSystem& windows_;
  WindowHandle foreground_ = 0;
  bool held_ = false;
};

// A walk's keeper: his keys held, and the focus noted and given back.
class OwnerKeyboardKept {
 public:
  // `mdi` is the client's MDI client. Sends one message while the client
  // is in front (the active MDI child).
  OwnerKeyboardKept(WindowSystem& windows, WindowHandle mdi, WindowHandle client);
  // Gives the focus back, unless the owner clicked or another program came
  // in front; then the held keys go.
  ~OwnerKeyboardKept();
  OwnerKeyboardKept(const OwnerKeyboardKept&) = delete;
  OwnerKeyboardKept& operator=(const OwnerKeyboardKept&) = delete;

 private:
  WindowSystem& windows_;
  WindowHandle mdi_;
  WindowHandle client_;
  OwnerKeysHeld keys_;  // released after the destructor's body
  WindowHandle focus_ = 0;
  WindowHandle activeChild_ = 0;
  std::uint64_t clicks_ = 0;
};

}  // namespace vornic
