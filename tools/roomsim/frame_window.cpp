/*
 * Builds the main window from the outside in: frame, toolbar, inner toolbar, keyword combo box and
 * MDI client. The keyword box and the MDI client are system controls whose procedures are
 * replaced, with the old ones kept to be called afterwards. The frame's procedure reads the same
 * globals that CreateFrameWindows fills, so it must cope with messages that arrive before they are
 * set. Enter, timer ticks and log entries go on to the simulator's other parts.
 */
#include "frame_window.h"

#include "dpi.h"
#include "incoming_messages.h"
#include "simulator.h"
#include "window_classes.h"
#include "window_roles.h"

namespace {

constexpr int kToolbarHeight = 36;

// Null until CreateFrameWindows has made the window; FrameProc and LayoutFrame can run before
// that. There is one set of globals, so only one frame can be served at a time.
HWND g_mdi_client = nullptr;
HWND g_toolbar = nullptr;
WNDPROC g_mdi_client_base = nullptr;
WNDPROC g_keyword_box_base = nullptr;

// The system MDI client keeps its class; it is subclassed only to log.
LRESULT CALLBACK MdiClientProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  IncomingMessageScope scope(window, message, wparam, lparam);
  return CallWindowProcA(g_mdi_client_base, window, message, wparam, lparam);
}

// The keyword box opens what was typed on a carriage return, which is
// therefore never inserted.
LRESULT CALLBACK KeywordBoxProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  IncomingMessageScope scope(window, message, wparam, lparam);
  if (message == WM_CHAR && wparam == '\r') {
    TheSimulator().OnKeywordEnter(window);
    // Passing the carriage return on would make a single-line edit control beep.
    return 0;
  }
  return CallWindowProcA(g_keyword_box_base, window, message, wparam, lparam);
}

// Gives the toolbar a fixed scaled height across the top and the MDI client the rest. A client
// area of 1000 by 700 at 96 dots per inch leaves the MDI client 664 pixels, starting at 36.
void LayoutFrame(HWND frame) {
  RECT client;
  GetClientRect(frame, &client);
  const int toolbar_height = Scaled(kToolbarHeight);
  if (g_toolbar != nullptr) MoveWindow(g_toolbar, 0, 0, client.right, toolbar_height, TRUE);
  if (g_mdi_client != nullptr) {
    MoveWindow(g_mdi_client, 0, toolbar_height, client.right, client.bottom - toolbar_height, TRUE);
  }
}

// Takes its position and size at 96 dots per inch and scales them itself, so callers must not
// scale them first. A null parent makes the creation fail, as a WS_CHILD window needs one.
HWND Child(HWND parent, const char* class_name, const char* text, DWORD style, int x, int y, int w, int h,
           const char* role) {
  HWND window = CreateWindowExA(0, class_name, text, WS_CHILD | WS_VISIBLE | style, Scaled(x), Scaled(y),
                                Scaled(w), Scaled(h), parent, nullptr,
                                reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE)), nullptr);
  if (window != nullptr && role != nullptr) SetWindowRole(window, role);
  return window;
}

}  // namespace

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  IncomingMessageScope scope(window, message, wparam, lparam);
  switch (message) {
    case WM_SIZE:
      LayoutFrame(window);
      // DefFrameProcA must not see WM_SIZE: it would stretch the MDI client over the whole client
      // area, toolbar included.
      return 0;
    case WM_TIMER:
      TheSimulator().OnTimer(wparam);
      return 0;
    case WM_DESTROY:
      // Ends the message loop, which otherwise would not learn that the window is gone.
      PostQuitMessage(0);
      return 0;
    default:
      return DefFrameProcA(window, g_mdi_client, message, wparam, lparam);
  }
}

LRESULT CALLBACK ToolbarProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  IncomingMessageScope scope(window, message, wparam, lparam);
  if (message == WM_SIZE) {
    // The inner toolbar fills the outer one.
    if (HWND inner = FindWindowExA(window, nullptr, kInnerToolbarClass, nullptr)) {
      // For WM_SIZE, lParam holds the new client width in its low word and the height in its high
      // word.
      MoveWindow(inner, 0, 0, LOWORD(lparam), HIWORD(lparam), TRUE);
    }
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

bool CreateFrameWindows(HINSTANCE instance, FrameWindows& windows) {
  windows.frame = CreateWindowExA(0, kFrameClass, "Room Simulator", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                                  Scaled(1000), Scaled(740), nullptr, nullptr, instance, nullptr);
  if (windows.frame == nullptr) return false;
  SetWindowRole(windows.frame, "main");

  windows.toolbar = Child(windows.frame, kToolbarClass, "", WS_CLIPCHILDREN, 0, 0, 1000, kToolbarHeight, "toolbar");
  windows.inner_toolbar =
      Child(windows.toolbar, kInnerToolbarClass, "", WS_CLIPCHILDREN, 0, 0, 1000, kToolbarHeight, "toolbar-inner");
  // The combo box comes first among the inner toolbar's children; the label
  // beside it is a plain static.
  windows.keyword_combo = Child(windows.inner_toolbar, kComboClass, "", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL,
                                80, 6, 360, 200, "keyword-combo");
  Child(windows.inner_toolbar, "Static", "Keyword:", SS_RIGHT, 8, 10, 66, 20, nullptr);
  // One check after the calls is enough, since a failed toolbar also makes the windows inside it
  // fail.
  if (windows.toolbar == nullptr || windows.inner_toolbar == nullptr || windows.keyword_combo == nullptr) return false;
  // Typed characters go to the edit control inside the combo box and not to the combo box itself,
  // so this is the window to subclass.
  windows.keyword_box = FindWindowExA(windows.keyword_combo, nullptr, "Edit", nullptr);
  if (windows.keyword_box == nullptr) return false;
  SetWindowRole(windows.keyword_box, "keyword");
  g_keyword_box_base = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(windows.keyword_box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(KeywordBoxProc)));

  CLIENTCREATESTRUCT client_create = {};
  // The MDI client numbers its children upward from here, and DefFrameProcA takes WM_COMMAND ids
  // in that range as choices of a child window.
  client_create.idFirstChild = 1000;
  windows.mdi_client = CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr,
                                       WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, 0,
                                       Scaled(kToolbarHeight), Scaled(1000), Scaled(600), windows.frame, nullptr, instance, &client_create);
  if (windows.mdi_client == nullptr) return false;
  SetWindowRole(windows.mdi_client, "mdiclient");
  g_mdi_client_base = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(windows.mdi_client, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MdiClientProc)));
  g_mdi_client = windows.mdi_client;
  g_toolbar = windows.toolbar;

  ShowWindow(windows.frame, SW_SHOW);
  // The panes were created with nominal sizes such as 1000 by 600; this fits them to the client
  // area the frame really has.
  LayoutFrame(windows.frame);
  UpdateWindow(windows.frame);
  return true;
}
