#pragma once
// Keeps the GUI thread answering while the script waits: messages sent by
// other programs are handled at once, also during waits and checks.
#include <cstdint>
#include <functional>

#include <windows.h>

// Dispatches every message already waiting. False once WM_QUIT was seen.
bool PumpPending();

// Dispatches messages until `done` holds or the elapsed clock (ElapsedMs)
// reaches deadline_ms; sleeps between messages. Also wakes when `extra` (if
// not null) is signalled. Returns whether `done` held at the end.
bool PumpUntil(const std::function<bool()>& done, int64_t deadline_ms, HANDLE extra = nullptr);

// Dispatches messages for the given time.
void PumpFor(int64_t milliseconds);

// True once WM_QUIT arrived: the main window was closed.
bool QuitRequested();
