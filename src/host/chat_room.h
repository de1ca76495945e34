#pragma once
// Finding the AOL client's chat room window and working its controls.
// Window handles are looked up afresh on every call; 0 means "not found" and
// every lookup under 0 gives 0. Only the functions marked "pumps" dispatch
// pending events.
#include <string>
#include <string_view>

#include "host/window_system.h"

namespace vornic {

// The AOL main window's MDI client area, or 0. Does not pump.
WindowHandle FindMdiClient(WindowSystem& windows);

// True when the MDI child has a "RICHCNTL", "_AOL_Listbox", "_AOL_Icon" and
// "_AOL_Static" child; all four lookups are always made. Does not pump.
bool HasChatRoomControls(WindowSystem& windows, WindowHandle child);

// True when the MDI child has either set of a chat room's controls: those
// of HasChatRoomControls, or "_AOL_Combobox", "_AOL_Listbox" and
// "_AOL_Static". Such a window is a room, whatever its caption says.
// Does not pump.
bool IsChatRoomWindow(WindowSystem& windows, WindowHandle child);

// The front-most MDI child with the chat room controls above, or 0.
// Does not pump.
WindowHandle LocateChatRoom(WindowSystem& windows);

// The front-most MDI child with "_AOL_Combobox", "_AOL_Listbox" and
// "_AOL_Static" children, or 0. Pumps once before each MDI child after the
// first.
WindowHandle LocateChatRoomWithCombo(WindowSystem& windows);

// Types `text` into the input box (the second "RICHCNTL") of `room`, or of
// the front room (LocateChatRoom) when `room` is 0, and sends a carriage
// return. What the owner was typing there is put back afterwards, caret at
// its end, unless it is `ours` (an earlier notice whose Enter the client
// has not taken yet). False when there is no such room (any more), and
// nothing was typed. Does not pump.
bool PostChatLine(WindowSystem& windows, WindowHandle room, const std::string& text,
                  std::string_view ours = {});

// The whole caption of `window`; "" for window 0 or no text. Does not pump.
std::string WindowCaption(WindowSystem& windows, WindowHandle window);

// One left-button press and release on `window`; pumps after each.
void ClickWindow(WindowSystem& windows, WindowHandle window);

// Buffer sizes (in characters, terminator excluded) of the capped reads.
inline constexpr int kClassNameChars = 250;
inline constexpr int kCappedCaptionChars = 200;

}  // namespace vornic
