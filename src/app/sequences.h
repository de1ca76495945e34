#pragma once
// The program's start and end, as run by the main window's load and by its
// Exit label.
#include <functional>

#include "commands/chat_host.h"
#include "commands/chat_line_handler.h"
#include "commands/moderation_log.h"
#include "state/list_file.h"
#include "state/program_state.h"
#include "state/settings_store.h"

namespace vornic {

struct StartupParts {
  std::function<void()> pinOnTop;    // makes the main window topmost
  std::function<void()> startScanning;  // from now on every new line is reported
  ProgramState& state;
  SettingsStore& settings;
  ListFiles& lists;
  ChatLineHandler& handler;          // posts, noting our own lines' echoes
  ChatHost& host;                    // waits
  std::function<void()> pumpEvents;  // lets pending events run
  ModerationLog& log;                // the handler's log
};

// Records the start in the log, pins the window, starts the scanner,
// restores counters and lists, counts the start, defaults the handle and
// announces the program. Lines that arrive while the lists load or during
// the wait are handled nested, with the state restored so far, and logged
// after the start.
void StartupSequence(const StartupParts& parts);

// Saves once more each list whose last save failed, posts the banner, waits
// a second, posts "Unloaded", records the exit in the log (after anything
// handled during the wait) and calls endProgram, which must not return to
// the event loop.
void ExitSequence(ChatLineHandler& handler, ChatHost& host, ModerationLog& log,
                  ListFiles& lists, ProgramState& state,
                  const std::function<void()>& endProgram);

}  // namespace vornic
