#pragma once
// The dispatcher of every chat line: sixteen steps in a fixed order, owner
// commands and the room guard's catches, each making its own test.
#include <array>
#include <string>
#include <string_view>

#include "commands/chat_host.h"
#include "commands/echo_filter.h"
#include "commands/moderation_log.h"
#include "commands/notice_poster.h"
#include "commands/random_up_to.h"
#include "state/list_file.h"
#include "state/program_state.h"
#include "state/settings_store.h"

namespace vornic {

class ChatLineHandler {
 public:
  // Every reference must outlive the handler. Each owner command that runs
  // and each action taken is recorded in `log` as it happens (see
  // moderation_log.h for the events).
  ChatLineHandler(ProgramState& state, SettingsStore& settings,
                  ListFiles& lists, ChatHost& host,
                  AppWindows& windows, PasswordPrompt& passwordPrompt,
                  PasswordCheck& passwordCheck, RandomSource& random,
                  ModerationLog& log);

  // Handles one line. `sender` may be replaced by a catch with the full
  // screen name of the member found; `text` is never changed. Any of the
  // host's waits, the ignore operations and the password box may run
  // another line nested inside this one.
  void OnChatLine(std::string& sender, const std::string& text);

  // The host that records our own notices; the start and exit sequences
  // post through it too, so that their echoes are recognised.
  ChatHost& Poster() { return poster_; }

 private:
  // A line as the owner command steps test it.
  struct CommandLine {
    const std::string& text;     // as typed
    const std::string& lowered;  // LowerText(text)
    const std::string& sender;   // as the scanner reported it
  };
  // True when the line runs the command: it matches `pattern` and comes
  // from the owner. The command is then recorded, before its step runs.
  bool StartsOwnerCommand(const CommandLine& line, std::string_view pattern);
  bool IsOwner(const std::string& sender);
  bool IsEchoSender(const std::string& sender);
  void Post(std::string_view message);
  void SaveWordList();
  void SavePermiList();

  void ToggleCommandsWindow();
  void EnterPrivateRoom(const std::string& room, const std::string& handle,
                        const std::string& privateMessage);
  void SetReservedHandle(const std::string& requested, const std::string& owner);
  void SwitchWordx(bool on);
  void AddToPermiList(std::string name);
  void RemoveFromPermiList(std::string name);
  void CatchPermiListed(std::string& sender);
  void AddWord(const std::string& word);
  void RemoveWord(const std::string& word);
  void CatchWordxLine(std::string& sender, const std::string& text);
  void IgnoreByCommand(std::string name);
  void UnignoreByCommand(std::string name);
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
  AppWindows& windows_;
  PasswordPrompt& passwordPrompt_;
  PasswordCheck& passwordCheck_;
  RandomSource& random_;
  ModerationLog& log_;
  EchoFilter echoes_;
  NoticePoster poster_;
};

}  // namespace vornic
