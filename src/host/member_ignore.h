#pragma once
// Has the AOL client ignore, or stop ignoring, one member of a chat room:
// find the member's room list entry (reading screen names from the AOL
// client's memory), double-click it, click the member window's ignore box
// until it shows the wanted state, and close the member window.
//
// `name` is a screen name, or for NameMatch::Contains a piece of one. It
// comes back as the taken entry's full screen name when an entry was taken,
// otherwise as it was (see RoomListPick). The member window worked is only
// that member's own: the one whose caption is his name, or else one that
// opened after this ignore's double-click (and names him); never another
// member's window that was already open.
// Both pump while they wait; the caller makes sure no other ignore starts
// meanwhile. The AOL client's process is opened for reading and closed
// exactly once per call.
#include <string>
#include <string_view>
#include <vector>

#include "host/room_list_pick.h"
#include "host/window_system.h"

namespace vornic {

// Limits on waiting for the AOL client, on the monotonic clock.
inline constexpr double kMemberWindowWaitSeconds = 5.0;
inline constexpr double kIgnoreBoxWaitSeconds = 5.0;
inline constexpr int kIgnoreBoxMaxClicks = 10;
// Longest sleep between two looks while waiting: the member window opens
// in another program, which wakes no wait of ours, so it is looked for
// again this often (a look is a few window searches).
inline constexpr double kIgnoreWaitSleepSeconds = 0.005;

// What an ignore came to. Only Done means the box reached its state.
enum class IgnoreOutcome {
  Done,
  RoomGone,        // the room the line was said in is no longer open
  NoRoomList,      // no room list, or the client's memory cannot be read
  NoEntry,         // no room list entry was taken
  NoMemberWindow,  // the member window did not open in time
  BoxUnchanged,    // the ignore box never showed the wanted state
};

// The reason an ignore failed, as the moderation log words it ("" for Done).
std::string_view IgnoreFailure(IgnoreOutcome outcome);

// `room` is the chat room window to work in; 0 means the front one
// (LocateChatRoomWithCombo).
IgnoreOutcome IgnoreRoomMember(WindowSystem& windows, WindowHandle room, std::string& name,
                               NameMatch match = NameMatch::Contains);
IgnoreOutcome UnignoreRoomMember(WindowSystem& windows, WindowHandle room, std::string& name,
                                 NameMatch match = NameMatch::Contains);

// The screen names of the room's list, in its order (0: the front room),
// read from the AOL client's memory as the ignore reads them; none when
// the room, its list or the client's memory cannot be read.
std::vector<std::string> RoomMemberNames(WindowSystem& windows, WindowHandle room);

}  // namespace vornic
