#pragma once
// Has the AOL client ignore, or stop ignoring, one member of the chat room:
// find the member's room list entry (reading screen names from the AOL
// client's memory), double-click it, click the member window's ignore box
// until it shows the wanted state, and close the member window.
//
// `name` is a screen name or a piece of one. It comes back as the full
// screen name of the last entry read when that contains it (the member
// taken, or else the last entry of the list) and is not the owner's own
// name, otherwise unchanged (see RoomListPick). Both return whether an
// entry was taken: then `name` is that member's full screen name, whatever
// the member window and its ignore box did afterwards.
// Both pump while they wait, so further handlers, another ignore among them,
// may run nested inside; each call works only on its own data. The AOL
// client's process is opened for reading and closed exactly once per call.
#include <string>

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

bool IgnoreRoomMember(WindowSystem& windows, std::string& name);
bool UnignoreRoomMember(WindowSystem& windows, std::string& name);

}  // namespace vornic
