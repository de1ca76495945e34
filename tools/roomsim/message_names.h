#pragma once
// Symbolic names of window messages for the message log, and which of them
// carry a pointer in lParam.
#include <string>

#include <windows.h>

// The symbolic name ("WM_SETTEXT") of a known message, else "0x" + hex.
std::string MessageName(UINT message);

// True when the message's lParam is an address rather than a number.
bool LParamIsPointer(UINT message);

// True for the reads a transcript poller makes over and over; they are
// counted, not logged one by one.
bool IsTranscriptRead(UINT message);
