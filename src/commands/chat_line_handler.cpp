#include "commands/chat_line_handler.h"

#include <algorithm>
#include <vector>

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

std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) out += part;
  return out;
}

}  // namespace

// The steps of every line, in their order (docs/BEHAVIOUR.md says why it
// matters). A row with a pattern is an owner command; its argument is the
// text as typed from where the "*" stands. A row without one looks at every
// line. "!exit" is listed in the commands window and runs nothing.
const ChatLineHandler::Step ChatLineHandler::kSteps[] = {
    {"!cmds", &ChatLineHandler::ToggleCommandsWindow, "Shows/hides commands window"},
    {"!exit", nullptr, "Exits Vornic (WHY?" "?)"},
    {"", &ChatLineHandler::DefaultPrivateMessage, ""},
    {"!prmsg *", &ChatLineHandler::SetPrivateMessage, "Alters your current Enter Private Room message"},
    {"!pr *", &ChatLineHandler::EnterPrivateRoom, "Go to a private room"},
    {"!handle *", &ChatLineHandler::SetReservedHandle, "Alters your current handle"},
    {"!handle?", &ChatLineHandler::TellHandle, "Tells chat your current handle"},
    {"!wxon", &ChatLineHandler::SwitchWordxOn, "Turn on word ignore"},
    {"!wxoff", &ChatLineHandler::SwitchWordxOff, "Turn off word ignore"},
    {"!px *", &ChatLineHandler::AddToPermiList, "Permi-x someone"},
    {"!unpx *", &ChatLineHandler::RemoveFromPermiList, "Take someone off the Permi-x list"},
    {"", &ChatLineHandler::CatchPermiListed, ""},
    {"!wxadd *", &ChatLineHandler::AddWord, "Add a word to the Word-x list"},
    {"!wxrem *", &ChatLineHandler::RemoveWord, "Remove a word from Word-x list"},
    {"", &ChatLineHandler::CatchWordxLine, ""},
    // No step takes permi-x entries off by a part of the line's text: any
    // member could then clear names off the list just by saying them.
    {"!x *", &ChatLineHandler::IgnoreByCommand, "Ignore someone"},
    {"!unx *", &ChatLineHandler::UnignoreByCommand, "Unignore someone"},
};

std::span<const CommandListItem> ChatLineHandler::CommandList() {
  static const std::vector<CommandListItem> items = [] {
    std::vector<CommandListItem> listed;
    for (const Step& step : kSteps) {
      if (!step.pattern.empty()) listed.push_back({step.pattern, step.description});
    }
    std::sort(listed.begin(), listed.end(),
              [](const CommandListItem& a, const CommandListItem& b) { return a.pattern < b.pattern; });
    return listed;
  }();
  return items;
}

ChatLineHandler::ChatLineHandler(ProgramState& state, SettingsStore& settings,
                                 ListFiles& lists, ChatHost& host, AppWindows& windows,
                                 ReservedHandlePassword& password, RandomSource& random,
                                 ModerationLog& log)
    : state_(state),
      settings_(settings),
      lists_(lists),
      host_(host),
      windows_(windows),
      password_(password),
      random_(random),
      log_(log) {}

void ChatLineHandler::OnChatLine(std::string& sender, const std::string& reportedText) {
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
  Line line{text, LowerText(text), sender, sender, settings_.Read("handle"),
            settings_.Read("private")};
  // A line may run more than one step ("!handle " with its blank is both
  // "!handle *" and "!handle?"); each step that runs records the line once.
  for (const Step& step : kSteps) {
    if (step.run == nullptr) continue;
    if (step.pattern.empty()) {
      (this->*step.run)(line, {});
      continue;
    }
    if (!StartsOwnerCommand(line, step.pattern)) continue;
    const std::size_t star = step.pattern.find('*');
    const std::string argument =
        star == std::string_view::npos ? std::string() : TextFromCharacter(text, star + 1);
    (this->*step.run)(line, argument);
  }
}

void ChatLineHandler::PostLine(const std::string& line) {
  // Noted first: the echo may be read by a poll nested in a later wait.
  echoes_.Record(line);
  host_.PostChatLine(line);
}

bool ChatLineHandler::StartsOwnerCommand(const Line& line, std::string_view pattern) {
  // The owner is read afresh for every command the line matches
  // (docs/BEHAVIOUR.md, "Who is the owner, and when").
  if (!WildcardMatch(line.lowered, pattern) || !IsOwner(line.reportedSender)) return false;
  log_.Record(LogEvent::Command, line.reportedSender, line.text);
  return true;
}

bool ChatLineHandler::IsEchoSender(const std::string& sender) {
  const std::string owner = host_.OwnerScreenName();
  return owner.empty() || owner == sender;
}

bool ChatLineHandler::IsOwner(const std::string& sender) {
  // With no welcome window the owner's name is empty, and that is nobody.
  const std::string owner = host_.OwnerScreenName();
  return !owner.empty() && owner == sender;
}

void ChatLineHandler::Post(std::string_view message) { PostLine(Notice(message)); }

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

void ChatLineHandler::ToggleCommandsWindow(Line&, const std::string&) {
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

void ChatLineHandler::DefaultPrivateMessage(Line& line, const std::string&) {
  if (line.privateMessage.empty()) {
    settings_.Write("private", std::string(kDefaultPrivateMessage));
  }
  line.privateMessage = settings_.Read("private");
}

void ChatLineHandler::SetPrivateMessage(Line&, const std::string& message) {
  settings_.Write("private", message);
  Post(Joined({"Private Room message altered to [ ", message, " ]"}));
}

void ChatLineHandler::EnterPrivateRoom(Line& line, const std::string& room) {
  host_.EnterPrivateRoom(room);
  host_.WaitSeconds(1);
  Post(Joined({"[ ", line.handle, " ] ", line.privateMessage, " ( ", room, " )"}));
}

void ChatLineHandler::SetReservedHandle(Line& line, const std::string& requested) {
  if (requested != kReservedHandle) return;
  // With no password set the handle cannot be taken: no box to answer.
  if (password_.IsSet() && password_.AskAndCheck()) {
    settings_.Write("handle", requested);
    log_.Record(LogEvent::Handle, line.reportedSender, requested);
    Post(Joined({"New handle [ ", requested, " ] set"}));
  } else {
    Post("Handle was not changed, password was incorrect");
  }
}

void ChatLineHandler::TellHandle(Line& line, const std::string&) {
  Post(Joined({"Current Handle : [ ", line.handle, " ]"}));
}

void ChatLineHandler::SwitchWordxOn(Line&, const std::string&) { SwitchWordx(true); }
void ChatLineHandler::SwitchWordxOff(Line&, const std::string&) { SwitchWordx(false); }

void ChatLineHandler::SwitchWordx(bool on) {
  const std::string_view state = on ? "on" : "off";
  if (state_.wordxEnabled == on) {
    Post(Joined({"Word-x is already [ ", state, " ]"}));
  } else {
    state_.wordxEnabled = on;
    Post(Joined({"Word-x is now [ ", state, " ]"}));
  }
}

void ChatLineHandler::AddToPermiList(Line&, const std::string& typed) {
  std::string name = typed;
  SetIgnored(name, true);
  state_.permiList.push_back(name);
  log_.Record(LogEvent::ListAdd, name, Joined({kPermiKind, " ", name}));
  IncrementCounter(state_.permiCounter, settings_);
  Post(Joined({"User [ ", name, " ] added to permi-x"}));
  SavePermiList();
}

void ChatLineHandler::RemoveFromPermiList(Line&, const std::string& typed) {
  if (state_.permiList.empty()) return;
  std::string name = typed;
  SetIgnored(name, false);
  RemovalPass(state_.permiList, kPermiKind, name,
              Joined({"User [ ", name, " ] removed from permi-x list"}),
              &ChatLineHandler::SavePermiList);
}

void ChatLineHandler::CatchPermiListed(Line& line, const std::string&) {
  std::string& sender = line.sender;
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

void ChatLineHandler::AddWord(Line&, const std::string& word) {
  state_.wordList.push_back(word);
  log_.Record(LogEvent::ListAdd, "", Joined({kWordKind, " ", word}));
  IncrementCounter(state_.wordCounter, settings_);
  Post(Joined({"Word [ ", word, " ] added to word-x list"}));
  SaveWordList();
}

void ChatLineHandler::RemoveWord(Line&, const std::string& word) {
  RemovalPass(state_.wordList, kWordKind, word,
              Joined({"Word [ ", word, " ] removed from word-x list"}),
              &ChatLineHandler::SaveWordList);
}

void ChatLineHandler::CatchWordxLine(Line& line, const std::string&) {
  std::string& sender = line.sender;
  const std::string& text = line.text;
  for (std::size_t i = 0; i < state_.wordList.size(); ++i) {
    if (!state_.wordxEnabled || state_.wordList[i] != text) continue;
    log_.Record(LogEvent::WordCatch, sender, state_.wordList[i]);
    SetIgnored(sender, true);
    Post(Joined({"User [ ", sender, " ] caught by word-x for saying ( ", text,
                 " )"}));
  }
}

void ChatLineHandler::IgnoreByCommand(Line&, const std::string& typed) {
  std::string name = typed;
  SetIgnored(name, true);
  IncrementCounter(state_.ignoreCounter, settings_);
  const std::string_view tail = RandomTail(IgnoreReplies);
  Post(Joined({"User [ ", name, tail}));
}

void ChatLineHandler::UnignoreByCommand(Line&, const std::string& typed) {
  std::string name = typed;
  SetIgnored(name, false);
  const std::string_view tail = RandomTail(UnignoreReplies);
  Post(Joined({"User [ ", name, tail}));
}

void ChatLineHandler::SetIgnored(std::string& name, bool ignored) {
  const std::string wanted = name;
  const bool taken = ignored ? host_.IgnoreRoomMember(name) : host_.UnignoreRoomMember(name);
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
