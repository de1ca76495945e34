#pragma once
// A chat room's controls and the transcript edits made on them.
#include <cstddef>
#include <string>

#include <windows.h>

#include "simulator.h"

// Creates the room's controls in the chat client's order: transcript, input
// box, room list, icon, static, combo box. False when one cannot be made.
bool CreateRoomControls(RoomWindows& room);

// Transcript big on the left, input box below it, room list on the right.
void LayoutRoom(const RoomWindows& room);

// Appends ANSI text at the end of the transcript.
void AppendToTranscript(HWND transcript, const std::string& ansi_text);

// Removes the transcript's first lines (all of them when it has fewer).
void RemoveFirstLines(HWND transcript, size_t lines);

// True for a chat input box (the second RICHCNTL of a room).
bool IsInputBox(HWND window);

// The character a CR or LF kept inside a line is stored as in the
// transcript's rich edit (which would make a paragraph of it); the
// transcript's WM_GETTEXT gives the CR or LF back.
char KeptLineBreak(char lineBreak);
