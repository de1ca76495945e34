#include "host/member_ignore.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/aol_classes.h"
#include "host/chat_room.h"
#include "host/owner_identity.h"
#include "host/owner_keyboard.h"
#include "host/waits.h"
#include "state/text.h"

namespace vornic {
namespace {

constexpr int kTicked = 1;
constexpr int kClear = 0;
// Room list entry layout in the AOL client's memory.
constexpr std::uint32_t kMemberRecordOffset = 24;
constexpr std::uint32_t kScreenNameOffset = 6;
constexpr std::size_t kScreenNameBytes = 20;
// See docs/BEHAVIOUR.md, "Working the client's windows".
constexpr double kPauseAfterSeconds = 0.3;

// Closes the process handle exactly once, whichever way the call ends.
class ProcessReader {
 public:
  ProcessReader(WindowSystem& windows, ProcessHandle process)
      : windows_(windows), process_(process) {}
  ProcessReader(const ProcessReader&) = delete;
  ProcessReader& operator=(const ProcessReader&) = delete;
  ~ProcessReader() { Close(); }

  void Close() {
    if (process_ != 0) windows_.CloseProcess(process_);
    process_ = 0;
  }

  // The screen name of the room list entry whose item record is at `item`;
  // reads that fail leave their bytes zero, giving an empty name.
  std::string ScreenNameAt(std::uint32_t item) {
    std::array<unsigned char, 4> address{};
    windows_.ReadMemory(process_, item + kMemberRecordOffset, address.data(), address.size());
    const std::uint32_t member = std::uint32_t{address[0]} | std::uint32_t{address[1]} << 8 |
                                 std::uint32_t{address[2]} << 16 |
                                 std::uint32_t{address[3]} << 24;
    return windows_.ReadMemoryText(process_, member + kScreenNameOffset, kScreenNameBytes);
  }

 private:
  WindowSystem& windows_;
  ProcessHandle process_;
};

struct MemberWindow {
  WindowHandle window = 0;
  WindowHandle box = 0;
};

std::vector<WindowHandle> MdiChildren(WindowSystem& windows, WindowHandle mdi) {
  std::vector<WindowHandle> children;
  for (WindowHandle child = windows.FindChildWindow(mdi, 0, aol::kMdiChild); child != 0;
       child = windows.FindChildWindow(mdi, child, aol::kMdiChild)) {
    children.push_back(child);
  }
  return children;
}

// The member's own window with its ignore box, if it is there now: the MDI
// child whose caption is his name (ignoring case and surrounding blanks),
// or else one not among `before` whose caption holds his name. A window
// that names him only inside a longer name and was open before the
// double-click ("Alice" for "Al") is another member's.
MemberWindow LookForMemberWindow(WindowSystem& windows, WindowHandle mdi,
                                 const std::string& screenName,
                                 const std::vector<WindowHandle>& before) {
  MemberWindow opened;
  for (WindowHandle child : MdiChildren(windows, mdi)) {
    const std::string caption = windows.ReadCaption(child, kCappedCaptionChars + 1);
    const bool own = SameScreenName(caption, screenName);
    const bool isNew = std::find(before.begin(), before.end(), child) == before.end();
    const bool openedForHim = isNew && ContainsIgnoringCase(caption, screenName);
    if (!own && !openedForHim) continue;
    const WindowHandle box = windows.FindChildWindow(child, 0, aol::kCheckBox);
    if (box == 0) continue;
    if (own) return {child, box};
    if (opened.window == 0) opened = {child, box};
  }
  return opened;
}

MemberWindow WaitForMemberWindow(WindowSystem& windows, WindowHandle mdi,
                                 const std::string& screenName,
                                 const std::vector<WindowHandle>& before) {
  const double start = windows.MonotonicSeconds();
  for (;;) {
    windows.PumpEvents();
    const MemberWindow found = LookForMemberWindow(windows, mdi, screenName, before);
    if (found.window != 0) return found;
    if (windows.MonotonicSeconds() - start >= kMemberWindowWaitSeconds) return {};
    windows.SleepUntilEvent(kIgnoreWaitSleepSeconds);
  }
}

// Clicks the box until it reads `wantedState` (docs/BEHAVIOUR.md); at least
// one click, so a box already in that state is clicked twice. True when it
// got there.
bool ClickBoxUntil(WindowSystem& windows, WindowHandle box, int wantedState) {
  const double start = windows.MonotonicSeconds();
  for (int clicks = 1;; ++clicks) {
    windows.PumpEvents();
    ClickWindow(windows, box);
    if (windows.CheckState(box) == wantedState) return true;
    if (clicks >= kIgnoreBoxMaxClicks) return false;
    if (windows.MonotonicSeconds() - start >= kIgnoreBoxWaitSeconds) return false;
    windows.SleepUntilEvent(kIgnoreWaitSleepSeconds);
  }
}

IgnoreOutcome SetMemberIgnored(WindowSystem& windows, WindowHandle room, std::string& name,
                               NameMatch match, int wantedState) {
  const WindowHandle mdi = FindMdiClient(windows);
  if (room == 0) {
    room = LocateChatRoomWithCombo(windows);
  } else if (!HasChatRoomControls(windows, room)) {
    return IgnoreOutcome::RoomGone;
  }
  const WindowHandle list = windows.FindChildWindow(room, 0, aol::kListBox);
  if (list == 0) return IgnoreOutcome::NoRoomList;
  const ProcessHandle process = windows.OpenProcessForReading(windows.ProcessIdOf(list));
  if (process == 0) return IgnoreOutcome::NoRoomList;
  ProcessReader reader(windows, process);

  RoomListPick pick(name, match);
  std::optional<int> taken;
  const int count = windows.ListCount(list);
  for (int index = 0; index < count; ++index) {
    const auto item = static_cast<std::uint32_t>(windows.ListItemData(list, index));
    const std::string screenName = reader.ScreenNameAt(item);
    // The owner's name is read afresh for every entry, matching or not
    // (docs/BEHAVIOUR.md, "Who is the owner, and when").
    if (pick.Offer(screenName, OwnerScreenNameOrNA(windows, mdi))) {
      taken = index;
      break;
    }
  }

  IgnoreOutcome outcome = IgnoreOutcome::NoEntry;
  // From the double-click until the client has settled after the member
  // window closed, the owner's keys are held and his focus kept.
  std::optional<OwnerKeyboardKept> keyboard;
  if (taken) {
    const std::vector<WindowHandle> before = MdiChildren(windows, mdi);
    windows.ListSelect(list, *taken);
    keyboard.emplace(windows, mdi, list);
    windows.DoubleClick(list);
    const MemberWindow member = WaitForMemberWindow(windows, mdi, pick.HandBack(), before);
    if (member.window == 0) {
      outcome = IgnoreOutcome::NoMemberWindow;
    } else {
      outcome = ClickBoxUntil(windows, member.box, wantedState) ? IgnoreOutcome::Done
                                                                : IgnoreOutcome::BoxUnchanged;
      windows.Close(member.window);
    }
  }

  reader.Close();
  PauseSeconds(windows, kPauseAfterSeconds);
  keyboard.reset();
  name = pick.HandBack();
  return outcome;
}

}  // namespace

std::string_view IgnoreFailure(IgnoreOutcome outcome) {
  switch (outcome) {
    case IgnoreOutcome::Done: return "";
    case IgnoreOutcome::RoomGone: return "room gone";
    case IgnoreOutcome::NoRoomList: return "room list not readable";
    case IgnoreOutcome::NoEntry: return "no entry taken";
    case IgnoreOutcome::NoMemberWindow: return "no member window";
    case IgnoreOutcome::BoxUnchanged: return "box unchanged";
  }
  return "";
}

IgnoreOutcome IgnoreRoomMember(WindowSystem& windows, WindowHandle room, std::string& name,
                               NameMatch match) {
  return SetMemberIgnored(windows, room, name, match, kTicked);
}

IgnoreOutcome UnignoreRoomMember(WindowSystem& windows, WindowHandle room, std::string& name,
                                 NameMatch match) {
  return SetMemberIgnored(windows, room, name, match, kClear);
}

std::vector<std::string> RoomMemberNames(WindowSystem& windows, WindowHandle room) {
  if (room == 0) {
    room = LocateChatRoomWithCombo(windows);
  } else if (!HasChatRoomControls(windows, room)) {
    return {};
  }
  const WindowHandle list = windows.FindChildWindow(room, 0, aol::kListBox);
  if (list == 0) return {};
  const ProcessHandle process = windows.OpenProcessForReading(windows.ProcessIdOf(list));
  if (process == 0) return {};
  ProcessReader reader(windows, process);
  std::vector<std::string> names;
  const int count = windows.ListCount(list);
  for (int index = 0; index < count; ++index) {
    names.push_back(reader.ScreenNameAt(static_cast<std::uint32_t>(windows.ListItemData(list, index))));
  }
  return names;
}

}  // namespace vornic
