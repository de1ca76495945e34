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
// The lists as the moderation log names them.
constexpr std::string_view kPermiKind = "permi";
constexpr std::string_view kWordKind = "word";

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
                                 RandomSource& random, ModerationLog& log)
    : state_(state),
      settings_(settings),
      lists_(lists),
      windows_(windows),
      passwordPrompt_(passwordPrompt),
      passwordCheck_(passwordCheck),
      random_(random),
      log_(log),
      poster_(host, echoes_) {}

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
  // A line may run more than one step ("!handle " with its blank is both
  // "!handle *" and "!handle?"); each step that runs records the line once.
  const CommandLine line{text, lowered, reportedSender};

  // 1
  if (StartsOwnerCommand(line, "!cmds")) ToggleCommandsWindow();
  // 2
  if (privateMessage.empty()) {
    settings_.Write("private", std::string(kDefaultPrivateMessage));
  }
  privateMessage = settings_.Read("private");
  // 3
  if (StartsOwnerCommand(line, "!prmsg *")) {
    const std::string message = TextFromCharacter(text, 8);
    settings_.Write("private", message);
    Post(Joined({"Private Room message altered to [ ", message, " ]"}));
  }
  // 4
  if (StartsOwnerCommand(line, "!pr *")) {
    EnterPrivateRoom(TextFromCharacter(text, 5), handle, privateMessage);
  }
  // 5
  if (StartsOwnerCommand(line, "!handle *")) {
    SetReservedHandle(TextFromCharacter(text, 9), reportedSender);
  }
  // 6
  if (StartsOwnerCommand(line, "!handle?")) {
    Post(Joined({"Current Handle : [ ", handle, " ]"}));
  }
  // 7, 8
  if (StartsOwnerCommand(line, "!wxon")) SwitchWordx(true);
  if (StartsOwnerCommand(line, "!wxoff")) SwitchWordx(false);
  // 9, 10
  if (StartsOwnerCommand(line, "!px *")) {
    AddToPermiList(TextFromCharacter(text, 5));
  }
  if (StartsOwnerCommand(line, "!unpx *")) {
    RemoveFromPermiList(TextFromCharacter(text, 7));
  }
  // 11
  CatchPermiListed(sender);
  // 12, 13
  if (StartsOwnerCommand(line, "!wxadd *")) {
    AddWord(TextFromCharacter(text, 8));
  }
  if (StartsOwnerCommand(line, "!wxrem *")) {
    RemoveWord(TextFromCharacter(text, 8));
  }
  // 14
  CatchWordxLine(sender, text);
  // No pass here takes permi-x entries off by a part of the line's text:
  // any member could then clear names off the list just by saying them.
  // 15, 16
  if (StartsOwnerCommand(line, "!x *")) {
    IgnoreByCommand(TextFromCharacter(text, 4));
  }
  if (StartsOwnerCommand(line, "!unx *")) {
    UnignoreByCommand(TextFromCharacter(text, 6));
  }
}

bool ChatLineHandler::StartsOwnerCommand(const CommandLine& line,
                                         std::string_view pattern) {
  // The owner is read afresh for every command the line matches.
  if (!WildcardMatch(line.lowered, pattern) || !IsOwner(line.sender)) return false;
  log_.Record(LogEvent::Command, line.sender, line.text);
  return true;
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
  if (!lists_.word.Save(state_.wordList)) {
    log_.Record(LogEvent::SaveFailed, "", lists_.word.Path());
  }
}

void ChatLineHandler::SavePermiList() {
  if (!lists_.permi.Save(state_.permiList)) {
    log_.Record(LogEvent::SaveFailed, "", lists_.permi.Path());
  }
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

void ChatLineHandler::SetReservedHandle(const std::string& requested,
                                        const std::string& owner) {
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
    log_.Record(LogEvent::Handle, owner, requested);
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
  SetIgnored(name, true);
  state_.permiList.push_back(name);
  log_.Record(LogEvent::ListAdd, name, Joined({kPermiKind, " ", name}));
  IncrementCounter(state_.permiCounter, settings_);
  Post(Joined({"User [ ", name, " ] added to permi-x"}));
  SavePermiList();
}

void ChatLineHandler::RemoveFromPermiList(std::string name) {
  if (state_.permiList.empty()) return;
  SetIgnored(name, false);
  RemovalPass(state_.permiList, kPermiKind, name,
              Joined({"User [ ", name, " ] removed from permi-x list"}),
              &ChatLineHandler::SavePermiList);
}

void ChatLineHandler::CatchPermiListed(std::string& sender) {
  // By index to the current end: a nested line may change the list while
  // the member is being ignored.
  for (std::size_t i = 0; i < state_.permiList.size(); ++i) {
    if (state_.permiList[i] != sender) continue;
    log_.Record(LogEvent::PermiCatch, sender, state_.permiList[i]);
    SetIgnored(sender, true);
    const std::string_view tail = RandomTail(PermiCatchReplies);
    Post(Joined({"User [ ", sender, tail}));
  }
}

void ChatLineHandler::AddWord(const std::string& word) {
  state_.wordList.push_back(word);
  log_.Record(LogEvent::ListAdd, "", Joined({kWordKind, " ", word}));
  IncrementCounter(state_.wordCounter, settings_);
  Post(Joined({"Word [ ", word, " ] added to word-x list"}));
  SaveWordList();
}

void ChatLineHandler::RemoveWord(const std::string& word) {
  RemovalPass(state_.wordList, kWordKind, word,
              Joined({"Word [ ", word, " ] removed from word-x list"}),
              &ChatLineHandler::SaveWordList);
}

void ChatLineHandler::CatchWordxLine(std::string& sender,
                                     const std::string& text) {
  for (std::size_t i = 0; i < state_.wordList.size(); ++i) {
    if (!state_.wordxEnabled || state_.wordList[i] != text) continue;
    log_.Record(LogEvent::WordCatch, sender, state_.wordList[i]);
    SetIgnored(sender, true);
    Post(Joined({"User [ ", sender, " ] caught by word-x for saying ( ", text,
                 " )"}));
  }
}

void ChatLineHandler::IgnoreByCommand(std::string name) {
  SetIgnored(name, true);
  IncrementCounter(state_.ignoreCounter, settings_);
  const std::string_view tail = RandomTail(IgnoreReplies);
  Post(Joined({"User [ ", name, tail}));
}

void ChatLineHandler::UnignoreByCommand(std::string name) {
  SetIgnored(name, false);
  const std::string_view tail = RandomTail(UnignoreReplies);
  Post(Joined({"User [ ", name, tail}));
}

void ChatLineHandler::SetIgnored(std::string& name, bool ignored) {
  const std::string wanted = name;
  const bool taken = ignored ? poster_.IgnoreRoomMember(name)
                             : poster_.UnignoreRoomMember(name);
  log_.Record(ignored ? LogEvent::Ignore : LogEvent::Unignore,
              taken ? name : std::string(), taken ? name : wanted);
}

void ChatLineHandler::RemovalPass(StringList& list, std::string_view kind,
                                  const std::string& needle,
                                  const std::string& message,
                                  void (ChatLineHandler::*save)()) {
  std::size_t i = 0;
  while (i < list.size()) {
    if (!ContainsIgnoringCase(list[i], needle)) {
      ++i;
      continue;
    }
    const std::string entry = list[i];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    log_.Record(LogEvent::ListRemove, kind == kPermiKind ? entry : std::string(),
                Joined({kind, " ", entry}));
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
