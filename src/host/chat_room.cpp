#include "host/chat_room.h"

#include "host/aol_classes.h"
#include "state/text.h"

namespace vornic {
namespace {

constexpr unsigned kCarriageReturn = 13;

bool HasComboRoomControls(WindowSystem& windows, WindowHandle child) {
  const WindowHandle combo = windows.FindChildWindow(child, 0, aol::kComboBox);
  const WindowHandle list = windows.FindChildWindow(child, 0, aol::kListBox);
  const WindowHandle label = windows.FindChildWindow(child, 0, aol::kStatic);
  return combo != 0 && list != 0 && label != 0;
}

}  // namespace

WindowHandle FindMdiClient(WindowSystem& windows) {
  const WindowHandle main = windows.FindTopWindow(aol::kMainWindow);
  return windows.FindChildWindow(main, 0, aol::kMdiClient);
}

bool HasChatRoomControls(WindowSystem& windows, WindowHandle child) {
  const WindowHandle text = windows.FindChildWindow(child, 0, aol::kRichText);
  const WindowHandle list = windows.FindChildWindow(child, 0, aol::kListBox);
  const WindowHandle icon = windows.FindChildWindow(child, 0, aol::kIcon);
  const WindowHandle label = windows.FindChildWindow(child, 0, aol::kStatic);
  return text != 0 && list != 0 && icon != 0 && label != 0;
}

WindowHandle LocateChatRoom(WindowSystem& windows) {
  const WindowHandle mdi = FindMdiClient(windows);
  WindowHandle child = windows.FindChildWindow(mdi, 0, aol::kMdiChild);
  while (child != 0) {
    if (HasChatRoomControls(windows, child)) return child;
    child = windows.FindChildWindow(mdi, child, aol::kMdiChild);
  }
  return 0;
}

WindowHandle LocateChatRoomWithCombo(WindowSystem& windows) {
  const WindowHandle mdi = FindMdiClient(windows);
  WindowHandle child = windows.FindChildWindow(mdi, 0, aol::kMdiChild);
  while (child != 0) {
    if (HasComboRoomControls(windows, child)) return child;
    windows.PumpEvents();
    child = windows.FindChildWindow(mdi, child, aol::kMdiChild);
  }
  return 0;
}

void PostChatLine(WindowSystem& windows, const std::string& text) {
  const WindowHandle room = LocateChatRoom(windows);
  const WindowHandle transcript = windows.FindChildWindow(room, 0, aol::kRichText);
  const WindowHandle input = windows.FindChildWindow(room, transcript, aol::kRichText);
  // A notice goes whole or not at all: without its text, no Enter.
  if (!windows.SetText(input, text)) return;
  windows.SendChar(input, kCarriageReturn);
}

std::string WindowCaption(WindowSystem& windows, WindowHandle window) {
  const int length = windows.CaptionLength(window);
  return windows.ReadCaption(window, (length > 0 ? length : 0) + 1);
}

WindowHandle FindChildByCaption(WindowSystem& windows, WindowHandle parent,
                                WindowHandle sample, std::string_view text) {
  const std::string className = windows.ReadClassName(sample, kClassNameChars + 1);
  // No class to look for (no sample window): there is nothing to find.
  if (className.empty()) return 0;
  std::string caption;
  return WalkChildrenForCaption(windows, parent, className,
                                windows.FindChildWindow(parent, 0, className), text, caption);
}

WindowHandle WalkChildrenForCaption(WindowSystem& windows, WindowHandle parent,
                                    const std::string& className, WindowHandle first,
                                    std::string_view text, std::string& caption) {
  // Only the first 200 characters count, so the caption's length (which
  // would cost one more round trip to the client) is never asked for.
  auto matches = [&](WindowHandle window) {
    caption = windows.ReadCaption(window, kCappedCaptionChars + 1);
    return ContainsIgnoringCase(caption, text);
  };
  WindowHandle window = first;
  if (window != 0 && matches(window)) return window;
  while (window != 0) {
    windows.PumpEvents();
    window = windows.FindChildWindow(parent, window, className);
    if (window != 0 && matches(window)) return window;
  }
  caption.clear();
  return 0;
}

void ClickWindow(WindowSystem& windows, WindowHandle window) {
  windows.ButtonDown(window);
  windows.PumpEvents();
  windows.ButtonUp(window);
  windows.PumpEvents();
}

}  // namespace vornic
