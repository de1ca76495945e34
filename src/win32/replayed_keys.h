#pragma once
// Keys a low-level hook held back (win32/box_watch_thread.h), typed later
// into the window that has the keyboard focus in the program in front, as
// the messages a key press makes there (WM_KEYDOWN, the characters it
// types, WM_KEYUP), each sent and answered before the next: every key has
// landed when TypeHeldKeys returns, so a notice that follows cannot
// overwrite one.
//
// The shift, control, alt and caps lock keys are never held: they pass at
// once, so that the keyboard's state and that of the window's thread stay
// true. A held key keeps what they were when it was pressed, and its
// characters come from that and the keyboard layout of the window's
// thread. What the window's thread reads with GetKeyState while it handles
// a typed key is the state of now, not of then, so the edit boxes' own
// shortcuts (Ctrl+V, X, C, Z, A, Shift+Insert, Shift+Delete) are sent as
// the messages that do what they do (WM_PASTE and the like); other
// shortcuts that read the key state (Shift+End) act as the plain key while
// the Ctrl or Shift key is no longer down.
#include <windows.h>

#include <functional>
#include <vector>

namespace vornic {

struct HeldKey {
  KBDLLHOOKSTRUCT event;
  BYTE state[256];  // the typing keys' state when it was pressed
};

// Whether the hook passes this key on even while keys are held.
bool IsNeverHeld(DWORD virtualKey);
// The key, with the typing keys' state of now. For the hook.
HeldKey HoldKey(const KBDLLHOOKSTRUCT& event);

// `beforeEnter` runs before each Enter is typed, with the window it goes to.
// Each message waits half a second at most; a window that does not answer
// loses the rest of the keys rather than holding the caller up.
void TypeHeldKeys(const std::vector<HeldKey>& keys,
                  const std::function<void(HWND target)>& beforeEnter);

}  // namespace vornic
