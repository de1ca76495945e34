#pragma once
// The dispatcher of every chat line: it walks the one table of steps
// (step_table.h) in its fixed order, each step making its own test, and
// keeps only what every line needs: the line as read (decoded once), the
// owner check, and the services every step uses (step.h). The steps
// themselves, owner commands and catches, belong to the features, each in
// a file of its own; docs/BEHAVIOUR.md says why the order matters.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/chat_host.h"
#include "commands/moderation_log.h"
#include "commands/random_up_to.h"
#include "commands/step.h"
#include "commands/timed_ends.h"
#include "commands/undo_journal.h"
#include "commands/wildcard_match.h"
#include "host/chat_line.h"
#include "state/list_file.h"
#include "state/program_state.h"
#include "state/settings_store.h"

namespace vornic {

// An owner command as the commands window lists it.
struct CommandListItem {
  std::string_view pattern;      // "!wxadd *"
  std::string_view description;  // "Add a word to the Word-x list"
};

class ChatLineHandler {
 public:
  // Every reference must outlive the handler. Each owner command that runs
  // and each action taken is recorded in `log` as it happens (see
  // moderation_log.h for the events).
  // `guard` holds the guards' settings (HKCU\Software\Vornic\Guard), read
  // here once.
  ChatLineHandler(ProgramState& state, SettingsStore& settings, ListFiles& lists,
                  ChatHost& host, AppWindows& windows, ReservedHandlePassword& password,
                  RandomSource& random, ModerationLog& log, TimedEnds& timed,
                  SettingsStore& guard, TimedNamesFile* strikes = nullptr);

  // Handles one line, in the room it was said in. Never runs inside
  // another line: the caller hands lines out one at a time
  // (app/turn_queue.h), though the host's waits dispatch other events.
  void OnChatLine(const ChatLine& said);

  // Posts a line into a room and notes it, so that its echo is not taken
  // for a command or caught; the start and exit sequences post through it.
  // False when the room is not open.
  bool PostLine(const std::string& line, WindowHandle room = kFrontRoom);

  // What ends with time rather than with a line: a raid's quiet end. It
  // posts into the room, so it runs as a turn (app/turn_queue.h).
  void RunDue();

  // The changes "!undo" takes back; the Lists window's editor notes its own.
  UndoJournal& Undo() { return services_.undo; }

  // The guards' settings were changed in their store outside the room's
  // commands (the Lists window, in a turn of its own): read them again.
  void GuardSettingsChanged();

  // The room of the line being handled; kFrontRoom between lines.
  WindowHandle CurrentRoom() const { return currentRoom_; }

  // The commands window's items: every owner command of the table and
  // "!exit", which runs nothing, in the window's (ASCII) order.
  static std::span<const CommandListItem> CommandList();

 private:
  // A row of the table as the walk takes it: its pattern read once, and
  // what its feature keeps.
  struct Walked {
    const StepRow* row;
    WildcardPattern pattern;
    FeatureState* kept;
  };

  // True when the line, which matches a command, comes from the owner and
  // was in his input box (docs/BEHAVIOUR.md, "Commands come from the owner's
  // keyboard"). The command is then recorded, before its step runs; a line
  // under his name that was not in his box runs nothing, and the log and the
  // bar say so.
  bool StartsOwnerCommand(HandledLine& line);
  bool IsEchoSender(const std::string& sender);
  // The line as the steps take it: after our own notice came back in a
  // read, whose text holds no line break, the next line is its sender's own
  // and the lines after it are weighed from there, as from a read's first
  // line (docs/BEHAVIOUR.md, "Whose line it is"). `copy` holds a line
  // weighed again.
  const ChatLine& WeighedAfterNotice(const ChatLine& said, ChatLine& copy);

  // The read our notice last came back in, and how its lines since stand.
  struct AfterNotice {
    WindowHandle room = 0;
    double readAt = -1;
    bool active = false;
    std::string first;  // the first sender after the notice
    bool own = true;    // no line under another name since
  } afterNotice_;

  StepServices services_;
  std::vector<std::unique_ptr<FeatureState>> kept_;
  std::vector<Walked> steps_;
  WindowHandle currentRoom_ = kFrontRoom;
};

}  // namespace vornic
