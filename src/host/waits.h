#pragma once
// Waits that keep the program's events flowing. Both pump pending events (the
// windows and the room's reading go on inside them; a chat line read then
// waits its turn) and sleep until the next event or
// the deadline in between, so they use almost no processor time.
#include "host/window_system.h"

namespace vornic {

// Waits until the time of day reaches the current time rounded to a whole
// second (half to even) plus `seconds`: a 1 s wait begun at 100.3 ends at
// 101.0, begun at 100.7 at 102.0. A wait already over returns without
// pumping. Survives midnight, and ends after seconds + 0.5 on the monotonic
// clock whatever the time of day does.
void WaitSeconds(WindowSystem& windows, int seconds);

// Waits until at least `seconds` have passed on the monotonic clock.
void PauseSeconds(WindowSystem& windows, double seconds);

}  // namespace vornic
