/*
 * Fills the small MDI children with their controls and handles their messages. ChildProc passes
 * size changes, ignore box clicks and destruction to the simulator, which holds the state, and
 * then lets the MDI default procedure act, except on a handled click.
 */
#include "child_window.h"

#include "dpi.h"
#include "incoming_messages.h"
#include "simulator.h"
#include "text_codec.h"
#include "window_classes.h"
#include "window_roles.h"

namespace {

constexpr int kIgnoreBoxId = 2001;

HINSTANCE InstanceOf(HWND window) {
  return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
}

}  // namespace

void FillWelcomeWindow(HWND welcome, const std::string& owner) {
  const std::string text = Utf8ToAnsi("You are signed on as " + owner + ".");
  HWND label = CreateWindowExA(0, "Static", text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT, Scaled(10), Scaled(10),
                               Scaled(190), Scaled(40), welcome,
                               nullptr, InstanceOf(welcome), nullptr);
  // Without a font set, the control would draw in the old system font.
  SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
}

HWND CreateIgnoreBox(HWND member_window, const std::string& member, bool ignored) {
  HWND box = CreateWindowExA(0, kCheckboxClass, "Ignore", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                             Scaled(12), Scaled(12), Scaled(120), Scaled(24), member_window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIgnoreBoxId)),
                             InstanceOf(member_window), nullptr);
  if (box == nullptr) return nullptr;
  SetWindowRole(box, "checkbox:" + member);
  SendMessageA(box, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  // BM_SETCHECK sends no BN_CLICKED, so setting the first state does not reach OnIgnoreBoxClicked.
  SendMessageA(box, BM_SETCHECK, ignored ? BST_CHECKED : BST_UNCHECKED, 0);
  return box;
}

LRESULT CALLBACK ChildProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  IncomingMessageScope scope(window, message, wparam, lparam);
  switch (message) {
    case WM_SIZE:
      TheSimulator().OnChildSized(window);
      break;  // the MDI default handling must see it too
    case WM_COMMAND:
      // An automatic checkbox has already switched its tick when BN_CLICKED arrives, so the
      // handler sees the new state.
      if (LOWORD(wparam) == kIgnoreBoxId && HIWORD(wparam) == BN_CLICKED) {
        TheSimulator().OnIgnoreBoxClicked(window);
        return 0;
      }
      break;
    case WM_DESTROY:
      TheSimulator().OnChildDestroyed(window);
      break;
    default:
      break;
  }
  return DefMDIChildProcA(window, message, wparam, lparam);
}
