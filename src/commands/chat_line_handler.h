#pragma once
// The dispatcher of every chat line: sixteen steps in a fixed order, owner
// commands and the room guard's catches, each making its own test. The
// steps are one table (chat_line_handler.cpp); docs/BEHAVIOUR.md says why
// the order matters.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "commands/chat_host.h"
#include "commands/echo_filter.h"
#include "commands/moderation_log.h"
#include "commands/random_up_to.h"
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
  ChatLineHandler(ProgramState& state, SettingsStore& settings, ListFiles& lists,
                  ChatHost& host, AppWindows& windows, ReservedHandlePassword& password,
                  RandomSource& random, ModerationLog& log);

  // Handles one line. `sender` may be replaced by a catch with the full
  // screen name of the member found; `text` is never changed. Any of the
  // host's waits, the ignore operations and the password box may run
  // another line nested inside this one.
  void OnChatLine(std::string& sender, const std::string& text);

  // Posts a line into the room and notes it, so that its echo is not taken
  // for a command or caught; the start and exit sequences post through it.
  void PostLine(const std::string& line);

  // The commands window's items: every owner command of the table and
  // "!exit", which runs nothing, in the window's (ASCII) order.
  static std::span<const CommandListItem> CommandList();

 private:
  // One line as its steps see it: the text as typed and lowered, the
  // sender as reported (the owner test) and as it may be replaced by a
  // catch (notices and later catches), and the two settings read at its
  // start.
  struct Line {
    const std::string& text;
    std::string lowered;
    std::string reportedSender;
    std::string& sender;
    std::string handle;
    std::string privateMessage;
  };
  // One step: an owner command (its pattern; its argument starts where the
  // "*" stands) or, with no pattern, a step that looks at every line.
  struct Step {
    std::string_view pattern;
    void (ChatLineHandler::*run)(Line& line, const std::string& argument);
    std::string_view description;  // shown in the commands window
  };
  static const Step kSteps[];

  // True when the line runs the command: it matches `pattern` and comes
  // from the owner. The command is then recorded, before its step runs.
  bool StartsOwnerCommand(const Line& line, std::string_view pattern);
  bool IsOwner(const std::string& sender);
  bool IsEchoSender(const std::string& sender);
  void Post(std::string_view message);
  void SaveWordList();
  void SavePermiList();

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

  void SwitchWordx(bool on);
  // Has the AOL client ignore (or unignore) the member and records it: the
  // full name of the member taken, or the wanted name when none was.
  void SetIgnored(std::string& name, bool ignored);
  // Removes every entry of `list` containing `needle` (ignoring case); for
  // each, records the removal from the `kind` list, posts `message` and lets
  // `save` write the list.
  void RemovalPass(StringList& list, std::string_view kind, const std::string& needle,
                   const std::string& message, void (ChatLineHandler::*save)());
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
};

}  // namespace vornic
