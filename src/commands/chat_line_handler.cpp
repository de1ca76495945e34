#include "commands/chat_line_handler.h"

#include "commands/replies.h"
#include "commands/wildcard_match.h"
#include "state/counter.h"
#include "state/list_file.h"
#include "state/text.h"

namespace vornic {
namespace {

constexpr std::string_view kReservedHandle = "Marlock";
constexpr std::string_view kDefaultPrivateMessage = "has arrived in";

// Overwrites a secret before its memory is given back.
void Wipe(std::string& secret) {
  volatile char* bytes = secret.data();
  for (std::size_t i = 0; i < secret.size(); ++i) bytes[i] = '\0';
  secret.clear();
}

std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) out += part;
  return out;
}

}  // namespace

ChatLineHandler::ChatLineHandler(ProgramState& state, SettingsStore& settings,
                                 ListFiles& lists, ChatHost& host, AppWindows& windows,
                                 PasswordPrompt& passwordPrompt,
                                 PasswordCheck& passwordCheck,
                                 RandomSource& random)
    : state_(state),
      settings_(settings),
      lists_(lists),
      windows_(windows),
      passwordPrompt_(passwordPrompt),
      passwordCheck_(passwordCheck),
      random_(random),
      poster_(host, echoes_) {}

void ChatLineHandler::OnChatLine(std::string& sender, std::string& text) {
  OnChatLine(sender, static_cast<const std::string&>(text));
}

void ChatLineHandler::OnChatLine(std::string& sender,
                                 const std::string& reportedText) {
  // Our own notice coming back: it is neither a command nor to be caught.
  // It comes back as the owner's line; a member repeating it is not skipped.
  // Without a welcome window the owner is unknown, and the text alone must
  // do, or a caught reply could catch its own echo again and again.
  if (echoes_.IsPending(reportedText) && IsEchoSender(sender)) {
    echoes_.Consume(reportedText);
    return;
  }

  // Copies: a nested line must not change what this run works on. Owner
  // rights come only from the sender as the scanner reported it; the
  // catches may hand back a fuller name for the notices and the later catch,
  // but that never turns a member's line into the owner's.
  const std::string text = reportedText;
  const std::string reportedSender = sender;
  const std::string lowered = LowerText(text);
  const std::string handle = settings_.Read("handle");
  std::string privateMessage = settings_.Read("private");

  // 1
  if (IsOwnerCommand(lowered, "!cmds", reportedSender)) ToggleCommandsWindow();
  // 2
  if (privateMessage.empty()) {
    settings_.Write("private", std::string(kDefaultPrivateMessage));
  }
  privateMessage = settings_.Read("private");
  // 3
  if (IsOwnerCommand(lowered, "!prmsg *", reportedSender)) {
    const std::string message = TextFromCharacter(text, 8);
    settings_.Write("private", message);
    Post(Joined({"Private Room message altered to [ ", message, " ]"}));
  }
  // 4
  if (IsOwnerCommand(lowered, "!pr *", reportedSender)) {
    EnterPrivateRoom(TextFromCharacter(text, 5), handle, privateMessage);
  }
  // 5
  if (IsOwnerCommand(lowered, "!handle *", reportedSender)) {
    SetReservedHandle(TextFromCharacter(text, 9));
  }
  // 6
  if (IsOwnerCommand(lowered, "!handle?", reportedSender)) {
    Post(Joined({"Current Handle : [ ", handle, " ]"}));
  }
  // 7, 8
  if (IsOwnerCommand(lowered, "!wxon", reportedSender)) SwitchWordx(true);
  if (IsOwnerCommand(lowered, "!wxoff", reportedSender)) SwitchWordx(false);
  // 9, 10
  if (IsOwnerCommand(lowered, "!px *", reportedSender)) {
    AddToPermiList(TextFromCharacter(text, 5));
  }
  if (IsOwnerCommand(lowered, "!unpx *", reportedSender)) {
    RemoveFromPermiList(TextFromCharacter(text, 7));
  }
  // 11
  CatchPermiListed(sender);
  // 12, 13
  if (IsOwnerCommand(lowered, "!wxadd *", reportedSender)) {
    AddWord(TextFromCharacter(text, 8));
  }
  if (IsOwnerCommand(lowered, "!wxrem *", reportedSender)) {
    RemoveWord(TextFromCharacter(text, 8));
  }
  // 14
  CatchWordxLine(sender, text);
  // No pass here takes permi-x entries off by a part of the line's text:
  // any member could then clear names off the list just by saying them.
  // 15, 16
  if (IsOwnerCommand(lowered, "!x *", reportedSender)) {
    IgnoreByCommand(TextFromCharacter(text, 4));
  }
  if (IsOwnerCommand(lowered, "!unx *", reportedSender)) {
    UnignoreByCommand(TextFromCharacter(text, 6));
  }
}

bool ChatLineHandler::IsOwnerCommand(const std::string& lowered,
                                     std::string_view pattern,
                                     const std::string& sender) {
  // The owner is read afresh for every command the line matches.
  return WildcardMatch(lowered, pattern) && IsOwner(sender);
}

bool ChatLineHandler::IsEchoSender(const std::string& sender) {
  const std::string owner = poster_.OwnerScreenName();
  return owner.empty() || owner == sender;
}

bool ChatLineHandler::IsOwner(const std::string& sender) {
  // With no welcome window the owner's name is empty, and that is nobody.
  const std::string owner = poster_.OwnerScreenName();
  return !owner.empty() && owner == sender;
}

void ChatLineHandler::Post(std::string_view message) {
  poster_.PostChatLine(Notice(message));
}

void ChatLineHandler::SaveWordList() {
  lists_.word.Save(state_.wordList);
}

void ChatLineHandler::SavePermiList() {
  lists_.permi.Save(state_.permiList);
}

void ChatLineHandler::ToggleCommandsWindow() {
  if (state_.commandsShown) {
    state_.commandsShown = false;
    windows_.HideCommandsWindow();
    Post("Hiding commands");
  } else {
    windows_.ShowCommandsWindow();
    state_.commandsShown = true;
    Post("Showing commands");
  }
}

void ChatLineHandler::EnterPrivateRoom(const std::string& room,
                                       const std::string& handle,
                                       const std::string& privateMessage) {
  poster_.EnterPrivateRoom(room);
  poster_.WaitSeconds(1);
  Post(Joined({"[ ", handle, " ] ", privateMessage, " ( ", room, " )"}));
}

void ChatLineHandler::SetReservedHandle(const std::string& requested) {
  if (requested != kReservedHandle) return;
  // With no password set the handle cannot be taken: no box to answer.
  if (!passwordCheck_.IsSet()) {
    Post("Handle was not changed, password was incorrect");
    return;
  }
  std::string answer = passwordPrompt_.Ask();
  const bool matches = passwordCheck_.Matches(answer);
  Wipe(answer);
  if (matches) {
    settings_.Write("handle", requested);
    Post(Joined({"New handle [ ", requested, " ] set"}));
  } else {
    Post("Handle was not changed, password was incorrect");
  }
}

void ChatLineHandler::SwitchWordx(bool on) {
  const std::string_view state = on ? "on" : "off";
  if (state_.wordxEnabled == on) {
    Post(Joined({"Word-x is already [ ", state, " ]"}));
  } else {
    state_.wordxEnabled = on;
    Post(Joined({"Word-x is now [ ", state, " ]"}));
  }
}

void ChatLineHandler::AddToPermiList(std::string name) {
  poster_.IgnoreRoomMember(name);
  state_.permiList.push_back(name);
  IncrementCounter(state_.permiCounter, settings_);
  Post(Joined({"User [ ", name, " ] added to permi-x"}));
  SavePermiList();
}

void ChatLineHandler::RemoveFromPermiList(std::string name) {
  if (state_.permiList.empty()) return;
  poster_.UnignoreRoomMember(name);
  RemovalPass(state_.permiList, name,
              Joined({"User [ ", name, " ] removed from permi-x list"}),
              &ChatLineHandler::SavePermiList);
}

void ChatLineHandler::CatchPermiListed(std::string& sender) {
  // By index to the current end: a nested line may change the list while
  // the member is being ignored.
  for (std::size_t i = 0; i < state_.permiList.size(); ++i) {
    if (state_.permiList[i] != sender) continue;
    poster_.IgnoreRoomMember(sender);
    const std::string_view tail = RandomTail(PermiCatchReplies);
    Post(Joined({"User [ ", sender, tail}));
  }
}

void ChatLineHandler::AddWord(const std::string& word) {
  state_.wordList.push_back(word);
  IncrementCounter(state_.wordCounter, settings_);
  Post(Joined({"Word [ ", word, " ] added to word-x list"}));
  SaveWordList();
}

void ChatLineHandler::RemoveWord(const std::string& word) {
  RemovalPass(state_.wordList, word,
              Joined({"Word [ ", word, " ] removed from word-x list"}),
              &ChatLineHandler::SaveWordList);
}

void ChatLineHandler::CatchWordxLine(std::string& sender,
                                     const std::string& text) {
  for (std::size_t i = 0; i < state_.wordList.size(); ++i) {
    if (!state_.wordxEnabled || state_.wordList[i] != text) continue;
    poster_.IgnoreRoomMember(sender);
    Post(Joined({"User [ ", sender, " ] caught by word-x for saying ( ", text,
                 " )"}));
  }
}

void ChatLineHandler::IgnoreByCommand(std::string name) {
  poster_.IgnoreRoomMember(name);
  IncrementCounter(state_.ignoreCounter, settings_);
  const std::string_view tail = RandomTail(IgnoreReplies);
  Post(Joined({"User [ ", name, tail}));
}

void ChatLineHandler::UnignoreByCommand(std::string name) {
  poster_.UnignoreRoomMember(name);
  const std::string_view tail = RandomTail(UnignoreReplies);
  Post(Joined({"User [ ", name, tail}));
}

void ChatLineHandler::RemovalPass(StringList& list, const std::string& needle,
                                  const std::string& message,
                                  void (ChatLineHandler::*save)()) {
  std::size_t i = 0;
  while (i < list.size()) {
    if (!ContainsIgnoringCase(list[i], needle)) {
      ++i;
      continue;
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    Post(message);
    (this->*save)();
    // A line handled inside the post may have removed entries before `i`;
    // starting again from the top cannot skip one. Entries already passed
    // do not match, so they give no second notice.
    i = 0;
  }
}

std::string_view ChatLineHandler::RandomTail(
    const std::array<std::string_view, 5>& table) {
  const auto k = static_cast<std::size_t>(RandomUpTo(random_, "5"));
  return table[k - 1];
}

}  // namespace vornic
