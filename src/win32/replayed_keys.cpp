#include "win32/replayed_keys.h"

#include <iterator>

namespace vornic {
namespace {

constexpr UINT kAnswerMilliseconds = 500;
constexpr BYTE kDown = 0x80;

constexpr int kModifiers[] = {VK_SHIFT,   VK_LSHIFT, VK_RSHIFT,  VK_CONTROL, VK_LCONTROL,
                              VK_RCONTROL, VK_MENU,   VK_LMENU,   VK_RMENU};

bool Send(HWND target, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR answer = 0;
  return SendMessageTimeoutW(target, message, wParam, lParam, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                             kAnswerMilliseconds, &answer) != 0;
}

// The edit boxes' own shortcuts, as the messages that do what they do: the
// box reads the Ctrl or Shift key's state of now when it handles the key,
// and that key may have been let go meanwhile.
UINT ShortcutMessage(const HeldKey& held) {
  const bool control = held.state[VK_CONTROL] & kDown;
  const bool shift = held.state[VK_SHIFT] & kDown;
  if (held.state[VK_MENU] & kDown) return 0;
  switch (held.event.vkCode) {
    case 'V': return control ? WM_PASTE : 0;
    case 'X': return control ? WM_CUT : 0;
    case 'C': return control ? WM_COPY : 0;
    case 'Z': return control ? WM_UNDO : 0;
    case 'A': return control ? EM_SETSEL : 0;
    case VK_INSERT: return shift ? WM_PASTE : control ? WM_COPY : 0;
    case VK_DELETE: return shift ? WM_CUT : 0;
  }
  return 0;
}

HWND FocusInFront() {
  const HWND front = GetForegroundWindow();
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  const DWORD thread = GetWindowThreadProcessId(front, nullptr);
  if (thread != 0 && GetGUIThreadInfo(thread, &info) && info.hwndFocus) return info.hwndFocus;
  return front;
}

}  // namespace

bool IsNeverHeld(DWORD virtualKey) {
  switch (virtualKey) {
    case VK_SHIFT: case VK_LSHIFT: case VK_RSHIFT:
    case VK_CONTROL: case VK_LCONTROL: case VK_RCONTROL:
    case VK_MENU: case VK_LMENU: case VK_RMENU:
    case VK_LWIN: case VK_RWIN: case VK_CAPITAL: case VK_NUMLOCK:
      return true;
  }
  return false;
}

HeldKey HoldKey(const KBDLLHOOKSTRUCT& event) {
  HeldKey held{event, {}};
  for (const int key : kModifiers) {
    if (GetAsyncKeyState(key) & 0x8000) held.state[key] = kDown;
  }
  // The toggle as the system keeps it; the low bit of GetKeyState.
  if (GetKeyState(VK_CAPITAL) & 1) held.state[VK_CAPITAL] = 1;
  return held;
}

void TypeHeldKeys(const std::vector<HeldKey>& keys,
                  const std::function<void(HWND target)>& beforeEnter) {
  if (keys.empty()) return;
  const HWND target = FocusInFront();
  if (!target) return;
  const HKL layout = GetKeyboardLayout(GetWindowThreadProcessId(target, nullptr));
  for (const HeldKey& held : keys) {
    const KBDLLHOOKSTRUCT& key = held.event;
    const bool up = (key.flags & LLKHF_UP) != 0;
    // Alt without Ctrl makes system keys; both together are AltGr.
    const bool alt = (held.state[VK_MENU] & kDown) && !(held.state[VK_CONTROL] & kDown);
    const LPARAM lParam = static_cast<LPARAM>(
        1u | (key.scanCode & 0xFFu) << 16 | ((key.flags & LLKHF_EXTENDED) ? 1u << 24 : 0u) |
        (alt ? 1u << 29 : 0u) | (up ? 3u << 30 : 0u));
    if (up) {
      if (!Send(target, alt ? WM_SYSKEYUP : WM_KEYUP, key.vkCode, lParam)) return;
      continue;
    }
    if (key.vkCode == VK_RETURN && beforeEnter) beforeEnter(target);
    if (const UINT shortcut = ShortcutMessage(held)) {
      // Select all is a selection from the start to the end.
      const bool all = shortcut == EM_SETSEL;
      if (!Send(target, shortcut, 0, all ? -1 : 0)) return;
      continue;
    }
    if (!Send(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key.vkCode, lParam)) return;
    BYTE state[256];
    std::copy(std::begin(held.state), std::end(held.state), std::begin(state));
    state[key.vkCode & 0xFF] |= kDown;
    wchar_t typed[8];
    const int count = ToUnicodeEx(key.vkCode, key.scanCode, state, typed,
                                  static_cast<int>(std::size(typed)), 0, layout);
    for (int i = 0; i < count; ++i) {
      if (!Send(target, alt ? WM_SYSCHAR : WM_CHAR, typed[i], lParam)) return;
    }
  }
}

}  // namespace vornic
