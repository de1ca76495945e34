#pragma once
// The program's start and end, as run by the main window's load and by its
// Exit label.
#include <functional>

#include "commands/chat_host.h"
#include "commands/chat_line_handler.h"
#include "commands/moderation_log.h"
#include "commands/timed_ends.h"
#include "state/list_file.h"
#include "state/program_state.h"
#include "state/settings_store.h"

namespace vornic {

struct StartupParts {
  std::function<void()> pinOnTop;    // makes the main window topmost
  std::function<void()> markRoomsRead;  // the lines now in the rooms are old ones
  std::function<void()> startScanning;  // from now on every new line is read
  ProgramState& state;
  SettingsStore& settings;
  ListFiles& lists;
  ChatLineHandler& handler;          // posts, noting our own lines' echoes
  ChatHost& host;                    // waits
  std::function<void()> pumpEvents;  // lets pending events run
  ModerationLog& log;                // the handler's log
  TimedEnds* timed = nullptr;        // started last: ends that fell due meanwhile
};

// Records the start in the log, pins the window, marks the lines already
// in the rooms as read, restores counters and lists, starts the scanner
// (only now: a line handled before the lists are in memory could save a
// list that lacks the file's items; a line said meanwhile is read then),
// counts the start, defaults the handle, announces the program and then
// does the timed ends that fell due while it was not running. It runs as a
// turn (app/turn_queue.h): lines read during its waits are handled after it.
void StartupSequence(const StartupParts& parts);

// Saves once more each list, and each file of timed ends (`timed`, when
// given), whose last save failed, posts the banner, waits a second, posts
// "Unloaded", records the exit in the log and calls endProgram, which must
// not return to the event loop. It runs as the last turn, so no line is
// handled after it starts.
void ExitSequence(ChatLineHandler& handler, ChatHost& host, ModerationLog& log,
                  ListFiles& lists, ProgramState& state, TimedEnds* timed,
                  const std::function<void()>& endProgram);

}  // namespace vornic
