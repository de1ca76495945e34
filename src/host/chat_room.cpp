#include "host/chat_room.h"

#include "host/aol_classes.h"
#include "host/owner_keyboard.h"
#include "host/shown_text.h"
#include "state/text.h"

namespace vornic {
namespace {

constexpr unsigned kCarriageReturn = 13;
// Times a notice is set again when the box does not hold it right before
// the Enter: the owner's typing came in between.
constexpr int kSetAttempts = 3;

bool HasComboRoomControls(WindowSystem& windows, WindowHandle child) {
  const WindowHandle combo = windows.FindChildWindow(child, 0, aol::kComboBox);
  const WindowHandle list = windows.FindChildWindow(child, 0, aol::kListBox);
  const WindowHandle label = windows.FindChildWindow(child, 0, aol::kStatic);
  return combo != 0 && list != 0 && label != 0;
}

// The keys the owner typed into `text` while the box held it: what `held`
// has beyond `text`, wherever the caret put it, when `held` is `text` with
// characters added; "" otherwise (a box the owner changed some other way).
std::string TypedInto(std::string_view held, std::string_view text) {
  std::string typed;
  std::size_t matched = 0;
  for (const char c : held) {
    if (matched < text.size() && c == text[matched]) {
      ++matched;
    } else {
      typed += c;
    }
  }
  return matched == text.size() ? typed : std::string();
}

// Sets the box to `text` until it holds it (or the client's form of it),
// at most kSetAttempts times; keys the owner typed into it meanwhile join
// his `draft`. False when the client did not take the text.
bool SetWhole(WindowSystem& windows, WindowHandle input, const std::string& text,
              std::string& draft) {
  for (int attempt = 0; attempt < kSetAttempts; ++attempt) {
    if (!windows.SetText(input, text)) return false;
    const std::optional<std::string> held = windows.ReadControlText(input);
    if (!held || *held == text || MayBeShownFormOf(*held, text)) return true;
    draft += TypedInto(*held, text);
  }
  return true;  // the owner keeps typing: send what the box holds now
}

// Whether the box holds `ours`, an earlier notice that the client has not
// sent (its Enter was held back while the client hung), rather than the
// owner's typing.
bool IsLeftOver(std::string_view held, std::string_view ours) {
  return !ours.empty() && MayBeShownFormOf(held, ours);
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

bool IsChatRoomWindow(WindowSystem& windows, WindowHandle child) {
  return HasChatRoomControls(windows, child) || HasComboRoomControls(windows, child);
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

bool PostChatLine(WindowSystem& windows, WindowHandle room, const std::string& text,
                  std::string_view ours) {
  if (room == 0) {
    room = LocateChatRoom(windows);
  } else if (!HasChatRoomControls(windows, room)) {
    return false;
  }
  if (room == 0) return false;
  const WindowHandle transcript = windows.FindChildWindow(room, 0, aol::kRichText);
  const WindowHandle input = windows.FindChildWindow(room, transcript, aol::kRichText);
  // His keys wait until the notice is sent and his draft is back.
  const OwnerKeysHeld keys(windows, input);
  // The owner may be half-way through a line of his own. A box that cannot
  // be read belongs to a client that does not answer: nothing is typed.
  const std::optional<std::string> before = windows.ReadControlText(input);
  if (!before) return true;
  std::string draft = IsLeftOver(*before, ours) ? std::string() : *before;
  // A notice goes whole or not at all: without its text, no Enter.
  if (!SetWhole(windows, input, text, draft)) return true;
  windows.SendChar(input, kCarriageReturn);
  if (draft.empty()) return true;
  // Keys the owner typed after the Enter went into the emptied box: they
  // follow his draft. (A box still holding the notice belongs to a client
  // that has not taken the Enter yet.)
  const std::optional<std::string> after = windows.ReadControlText(input);
  if (after && !after->empty() && !MayBeShownFormOf(*after, text)) draft += *after;
  if (windows.SetText(input, draft)) {
    const auto end = static_cast<int>(DecodeUtf8(draft).size());
    windows.SetSelection(input, end, end);
  }
  return true;
}

std::string WindowCaption(WindowSystem& windows, WindowHandle window) {
  const int length = windows.CaptionLength(window);
  return windows.ReadCaption(window, (length > 0 ? length : 0) + 1);
}

void ClickWindow(WindowSystem& windows, WindowHandle window) {
  windows.ButtonDown(window);
  windows.PumpEvents();
  windows.ButtonUp(window);
  windows.PumpEvents();
}

}  // namespace vornic
