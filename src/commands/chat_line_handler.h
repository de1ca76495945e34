#pragma once
// The dispatcher of every chat line: sixteen steps in a fixed order, owner
// commands and the room guard's catches, each making its own test. The
// steps are one table (chat_line_handler.cpp); docs/BEHAVIOUR.md says why
// the order matters.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "commands/chat_host.h"
#include "commands/echo_filter.h"
#include "commands/flood_guard.h"
#include "commands/ignore_memory.h"
#include "commands/moderation_log.h"
#include "commands/random_up_to.h"
#include "commands/repeat_guard.h"
#include "commands/timed_ends.h"
#include "commands/undo_journal.h"
#include "commands/wordx_in_lines.h"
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
  // `guard` holds the flood guard's settings (HKCU\Software\Vornic\Guard),
  // read here once.
  ChatLineHandler(ProgramState& state, SettingsStore& settings, ListFiles& lists,
                  ChatHost& host, AppWindows& windows, ReservedHandlePassword& password,
                  RandomSource& random, ModerationLog& log, TimedEnds& timed,
                  SettingsStore& guard);

  // Handles one line, in the room it was said in. Never runs inside
  // another line: the caller hands lines out one at a time
  // (app/turn_queue.h), though the host's waits dispatch other events.
  void OnChatLine(const ChatLine& said);

  // Posts a line into a room and notes it, so that its echo is not taken
  // for a command or caught; the start and exit sequences post through it.
  // False when the room is not open.
  bool PostLine(const std::string& line, WindowHandle room = kFrontRoom);

  // The changes "!undo" takes back; the Lists window's editor notes its own.
  UndoJournal& Undo() { return undo_; }

  // The room of the line being handled; kFrontRoom between lines.
  WindowHandle CurrentRoom() const { return currentRoom_; }

  // The commands window's items: every owner command of the table and
  // "!exit", which runs nothing, in the window's (ASCII) order.
  static std::span<const CommandListItem> CommandList();

 private:
  // One line as its steps see it: the line as read, its text lowered (also
  // decoded, for the commands' patterns), the sender as a catch may hand it
  // back (notices and later catches; owner rights come only from the sender
  // as read), and the two settings read at its start.
  struct Line {
    const ChatLine& said;
    std::string lowered;
    std::u32string loweredPoints;
    std::string sender;
    std::string handle;
    std::string privateMessage;
    // Whether the owner typed it, once a step has asked.
    std::optional<bool> typedByOwner;
  };
  // One step: an owner command (its pattern; its argument starts where the
  // "*" stands) or, with no pattern, a step that looks at every line.
  struct Step {
    std::string_view pattern;
    void (ChatLineHandler::*run)(Line& line, const std::string& argument);
    std::string_view description;  // shown in the commands window
    // A command that names someone or something: a blank argument changes
    // nothing, so the command does not run at all.
    bool needsArgument = false;
  };
  static const Step kSteps[];

  // True when the line, which matches a command, comes from the owner and
  // was in his input box (docs/BEHAVIOUR.md, "Commands come from the owner's
  // keyboard"). The command is then recorded, before its step runs; a line
  // under his name that was not in his box runs nothing, and the log and the
  // bar say so.
  bool StartsOwnerCommand(Line& line);
  bool IsOwner(const std::string& sender);
  bool IsEchoSender(const std::string& sender);
  void Post(const Line& line, std::string_view message);

  // The steps, in the table's order.
  void ToggleCommandsWindow(Line& line, const std::string& argument);
  void DefaultPrivateMessage(Line& line, const std::string& argument);
  void SetPrivateMessage(Line& line, const std::string& message);
  void EnterPrivateRoom(Line& line, const std::string& room);
  void SetReservedHandle(Line& line, const std::string& requested);
  void TellHandle(Line& line, const std::string& argument);
  void SwitchWordxOn(Line& line, const std::string& argument);
  void SwitchWordxOff(Line& line, const std::string& argument);
  void AddToPermiList(Line& line, const std::string& name);
  void RemoveFromPermiList(Line& line, const std::string& name);
  void CatchPermiListed(Line& line, const std::string& argument);
  void AddWord(Line& line, const std::string& word);
  void RemoveWord(Line& line, const std::string& word);
  void CatchWordxLine(Line& line, const std::string& argument);
  void IgnoreByCommand(Line& line, const std::string& name);
  void UnignoreByCommand(Line& line, const std::string& name);
  void AddToPermiListFor(Line& line, const std::string& durationAndName);
  void TellFloodGuard(Line& line, const std::string& argument);
  void SetFloodGuard(Line& line, const std::string& argument);
  void CatchFlooder(Line& line, const std::string& argument);
  void TellWordxInLines(Line& line, const std::string& argument);
  void SetWordxInLines(Line& line, const std::string& argument);
  void AllowWord(Line& line, const std::string& word);
  void UnallowWord(Line& line, const std::string& word);
  void CatchWordsInLine(Line& line, const std::string& argument);
  void TellRepeatGuard(Line& line, const std::string& argument);
  void SetRepeatGuard(Line& line, const std::string& argument);
  void Trust(Line& line, const std::string& name);
  void Untrust(Line& line, const std::string& name);
  void CatchRepeater(Line& line, const std::string& argument);
  void UndoLatest(Line& line, const std::string& argument);

  // Notes a change of the line's, for "!undo"; `origin` is the event that
  // made it.
  void Journal(const Line& line, std::string_view origin, std::vector<UndoStep> steps);
  // Takes back one step of a change: a notice's part ("User [ Bob ]
  // unignored"), or nothing when it can no longer be done (`cannot` then
  // says why).
  std::optional<std::string> UndoStepBack(const Line& line, const UndoStep& step,
                                          std::string& cannot);
  // A list of the program's, its file, and its save (a failed one logged).
  StringList& ListOf(UndoList list);
  ListFile& FileOf(UndoList list);
  void Save(UndoList list);

  // "!px" and "!pxfor": the member ignored, the name he was taken by put on
  // permi-x, counted, answered and saved. `end` (with its text as typed)
  // for a timed entry; none makes the entry permanent.
  void PermiX(Line& line, const std::string& typed, std::optional<std::int64_t> end,
              std::string_view duration);
  std::string FloodNumbers() const;
  std::string WordxInLinesState() const;
  std::string RepeatNumbers() const;
  // A guard's catch of `name` ("flood", "repeat", "paste"), announced as
  // `announced` ("ignored for flooding ( 6 lines in 10 s )"): his own entry
  // ignored for `minutes`, the catch and its outcome logged with `detail`;
  // only an ignore that took effect is announced and later lifted.
  void GuardCatch(const Line& line, const std::string& name, LogEvent event,
                  const std::string& detail, int minutes, std::string_view announced,
                  TimedEnds::Lift lift);
  // Whether `name` is a trusted member (ignoring case and outer blanks).
  bool IsTrusted(const std::string& name) const;
  // True when `name` is trusted: the catch `what` is spared, and logged so.
  bool Spared(const std::string& name, const std::string& what);

  void SwitchWordx(const Line& line, bool on);
  // Has the AOL client ignore (or unignore) the member in the line's room
  // and remembers what came of it. `name` comes back as the taken entry's
  // full name when one was taken. `Walk` records nothing in the log;
  // `SetIgnored` records the outcome too.
  IgnoreOutcome Walk(const Line& line, std::string& name, bool ignored, NameMatch match);
  IgnoreOutcome SetIgnored(const Line& line, std::string& name, bool ignored,
                           NameMatch match = NameMatch::Contains);
  // True when a catch of `name` is held, because an ignore did not take
  // effect lately (docs/BEHAVIOUR.md, "Catches that cannot ignore"): the
  // catch does nothing, and the first held catch of a hold says why in the
  // log.
  bool CatchHeld(const std::string& name);
  // Removes every entry of `list` containing `needle` (ignoring case); for
  // each, records the removal from the `kind` list, posts `message` and lets
  // `save` write the list.
  void RemovalPass(const Line& line, UndoList undoList, std::string_view kind,
                   const std::string& needle, const std::string& message);
  std::string_view RandomTail(const std::array<std::string_view, 5>& table);

  ProgramState& state_;
  SettingsStore& settings_;
  ListFiles& lists_;
  ChatHost& host_;
  AppWindows& windows_;
  ReservedHandlePassword& password_;
  RandomSource& random_;
  ModerationLog& log_;
  EchoFilter echoes_;
  TimedEnds& timed_;
  SettingsStore& guard_;
  FloodSettings flood_;
  FloodCounter floods_;
  WordxFinder wordx_;
  RepeatSettings repeat_;
  RepeatCounter repeats_;
  IgnoreMemory ignores_;
  UndoJournal undo_;
  WindowHandle currentRoom_ = kFrontRoom;
};

}  // namespace vornic
