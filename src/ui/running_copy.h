#pragma once
// What a second start does for the copy already running in the session.

namespace vornic {

// Brings forward the window the running copy shows: its stats window while
// that is open (the bar hides meanwhile), else its bar. A window the running
// copy keeps hidden, such as the bar during its start, stays hidden.
void BringRunningCopyForward();

}  // namespace vornic
