#include "host/member_ignore.h"

#include <array>
#include <cstdint>
#include <optional>

#include "host/aol_classes.h"
#include "host/chat_room.h"
#include "host/owner_identity.h"
#include "host/room_list_pick.h"
#include "host/waits.h"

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

// Looks until the member window and its ignore box are both there, or the
// time runs out; then `window` is whatever was found last.
MemberWindow WaitForMemberWindow(WindowSystem& windows, WindowHandle mdi, WindowHandle room,
                                 const std::string& screenName) {
  const double start = windows.MonotonicSeconds();
  MemberWindow found;
  for (;;) {
    windows.PumpEvents();
    found.window = FindChildByCaption(windows, mdi, room, screenName);
    found.box = windows.FindChildWindow(found.window, 0, aol::kCheckBox);
    if (found.window != 0 && found.box != 0) return found;
    if (windows.MonotonicSeconds() - start >= kMemberWindowWaitSeconds) return found;
    windows.SleepUntilEvent(kIgnoreWaitSleepSeconds);
  }
}

// Clicks the box until it reads `wantedState` (docs/BEHAVIOUR.md); at least
// one click, so a box already in that state is clicked twice.
void ClickBoxUntil(WindowSystem& windows, WindowHandle box, int wantedState) {
  const double start = windows.MonotonicSeconds();
  for (int clicks = 1;; ++clicks) {
    windows.PumpEvents();
    ClickWindow(windows, box);
    if (windows.CheckState(box) == wantedState) return;
    if (clicks >= kIgnoreBoxMaxClicks) return;
    if (windows.MonotonicSeconds() - start >= kIgnoreBoxWaitSeconds) return;
    windows.SleepUntilEvent(kIgnoreWaitSleepSeconds);
  }
}

bool SetMemberIgnored(WindowSystem& windows, std::string& name,
                      int wantedState) {
  // Work on a copy: handlers running nested in the waits may touch the
  // caller's text.
  const std::string wanted = name;
  const WindowHandle mdi = FindMdiClient(windows);
  const WindowHandle room = LocateChatRoomWithCombo(windows);
  const WindowHandle list = windows.FindChildWindow(room, 0, aol::kListBox);
  if (list == 0) return false;
  const ProcessHandle process = windows.OpenProcessForReading(windows.ProcessIdOf(list));
  if (process == 0) return false;
  ProcessReader reader(windows, process);

  RoomListPick pick(wanted);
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

  if (taken) {
    windows.ListSelect(list, *taken);
    windows.DoubleClick(list);
    const MemberWindow member = WaitForMemberWindow(windows, mdi, room, pick.lastName());
    // Only a window with an ignore box is known to be the member window;
    // anything else the caption search met (the room itself, say) stays.
    if (member.box != 0) {
      ClickBoxUntil(windows, member.box, wantedState);
      windows.Close(member.window);
    }
  }

  reader.Close();
  PauseSeconds(windows, kPauseAfterSeconds);
  name = pick.HandBack();
  return taken.has_value();
}

}  // namespace

bool IgnoreRoomMember(WindowSystem& windows, std::string& name) {
  return SetMemberIgnored(windows, name, kTicked);
}

bool UnignoreRoomMember(WindowSystem& windows, std::string& name) {
  return SetMemberIgnored(windows, name, kClear);
}

}  // namespace vornic
