#pragma once
// The simulator's outputs: transcript lines on stdout and in the transcript
// file, messages from other programs in the messages file, and markers.
// All text given here is UTF-8.
#include <cstdint>
#include <string>

#include <windows.h>

// Milliseconds since the simulator started.
int64_t ElapsedMs();

// Opens the optional output files; false when a file cannot be created.
bool OpenTranscriptFile(const std::string& path);
bool OpenMessagesFile(const std::string& path);

// One line added to a room's transcript.
void LogTranscriptLine(const std::string& room, const std::string& sender, const std::string& text);

// One message that arrived from another program. Transcript reads are only
// counted (see IsTranscriptRead); WM_SETTEXT carries its ANSI text along.
void LogIncomingMessage(const std::string& role, UINT message, WPARAM wparam, LPARAM lparam);

// How many messages named `message` (as in the messages file) have come
// from other programs to windows of the role, transcript reads included.
long long IncomingCount(const std::string& role, const std::string& message);

// A line on stdout, flushed at once.
void PrintLine(const std::string& text);

// Writes the transcript read counts to the messages file and closes both
// files.
void FinishLogs();
