#pragma once
// Finding the AOL client's chat room window and working its controls.
// Window handles are looked up afresh on every call; 0 means "not found" and
// every lookup under 0 gives 0. Only the functions marked "pumps" dispatch
// pending events (and so may run other handlers nested inside them).
#include <string>
#include <string_view>

#include "host/window_system.h"

namespace vornic {

// The AOL main window's MDI client area, or 0. Does not pump.
WindowHandle FindMdiClient(WindowSystem& windows);

// True when the MDI child has a "RICHCNTL", "_AOL_Listbox", "_AOL_Icon" and
// "_AOL_Static" child; all four lookups are always made. Does not pump.
bool HasChatRoomControls(WindowSystem& windows, WindowHandle child);

// The front-most MDI child with the chat room controls above, or 0.
// Does not pump.
WindowHandle LocateChatRoom(WindowSystem& windows);

// The front-most MDI child with "_AOL_Combobox", "_AOL_Listbox" and
// "_AOL_Static" children, or 0. Pumps once before each MDI child after the
// first.
WindowHandle LocateChatRoomWithCombo(WindowSystem& windows);

// Types `text` into the chat room's input box (its second "RICHCNTL") and
// sends a carriage return. Does not pump.
void PostChatLine(WindowSystem& windows, const std::string& text);

// The whole caption of `window`; "" for window 0 or no text. Does not pump.
std::string WindowCaption(WindowSystem& windows, WindowHandle window);

// The first child of `parent` of the sample window's class whose caption
// (its first 200 characters) contains `text`, ignoring case; 0 when none.
// Pumps between the children it tries.
WindowHandle FindChildByCaption(WindowSystem& windows, WindowHandle parent,
                                WindowHandle sample, std::string_view text);

// The walk of FindChildByCaption from `first` (a child of `parent` of the
// class) on; `caption` is the caption read of the window found, "" when
// none. Pumps between the children it tries.
WindowHandle WalkChildrenForCaption(WindowSystem& windows, WindowHandle parent,
                                    const std::string& className, WindowHandle first,
                                    std::string_view text, std::string& caption);

// One left-button press and release on `window`; pumps after each.
void ClickWindow(WindowSystem& windows, WindowHandle window);

// Buffer sizes (in characters, terminator excluded) of the capped reads.
inline constexpr int kClassNameChars = 250;
inline constexpr int kCappedCaptionChars = 200;

}  // namespace vornic
