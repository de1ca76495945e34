#pragma once
// The dispatcher of every chat line: sixteen steps in a fixed order, owner
// commands and the room guard's catches, each making its own test.
#include <array>
#include <string>
#include <string_view>

#include "commands/chat_host.h"
#include "commands/echo_filter.h"
#include "commands/notice_poster.h"
#include "commands/random_up_to.h"
#include "scanner/chat_scanner.h"
#include "state/list_file.h"
#include "state/program_state.h"
#include "state/settings_store.h"

namespace vornic {

class ChatLineHandler : public ChatLineSink {
 public:
  // Every reference must outlive the handler.
  ChatLineHandler(ProgramState& state, SettingsStore& settings,
                  ListFiles& lists, ChatHost& host,
                  AppWindows& windows, PasswordPrompt& passwordPrompt,
                  PasswordCheck& passwordCheck, RandomSource& random);

  // Handles one line. `sender` may be replaced by a catch with the full
  // screen name of the member found; `text` is never changed. Any of the
  // host's waits, the ignore operations and the password box may run
  // another line nested inside this one.
  void OnChatLine(std::string& sender, const std::string& text);
  void OnChatLine(std::string& sender, std::string& text) override;

  // The host that records our own notices; the start and exit sequences
  // post through it too, so that their echoes are recognised.
  ChatHost& Poster() { return poster_; }

 private:
  bool IsOwnerCommand(const std::string& lowered, std::string_view pattern,
                      const std::string& sender);
  bool IsOwner(const std::string& sender);
  bool IsEchoSender(const std::string& sender);
  void Post(std::string_view message);
  void SaveWordList();
  void SavePermiList();

  void ToggleCommandsWindow();
  void EnterPrivateRoom(const std::string& room, const std::string& handle,
                        const std::string& privateMessage);
  void SetReservedHandle(const std::string& requested);
  void SwitchWordx(bool on);
  void AddToPermiList(std::string name);
  void RemoveFromPermiList(std::string name);
  void CatchPermiListed(std::string& sender);
  void AddWord(const std::string& word);
  void RemoveWord(const std::string& word);
  void CatchWordxLine(std::string& sender, const std::string& text);
  void IgnoreByCommand(std::string name);
  void UnignoreByCommand(std::string name);
  // Removes every entry of `list` containing `needle` (ignoring case); for
  // each, posts `message` and lets `save` write the list.
  void RemovalPass(StringList& list, const std::string& needle,
                   const std::string& message, void (ChatLineHandler::*save)());
  std::string_view RandomTail(const std::array<std::string_view, 5>& table);

  ProgramState& state_;
  SettingsStore& settings_;
  ListFiles& lists_;
  AppWindows& windows_;
  PasswordPrompt& passwordPrompt_;
  PasswordCheck& passwordCheck_;
  RandomSource& random_;
  EchoFilter echoes_;
  NoticePoster poster_;
};

}  // namespace vornic
