#include "commands/chat_line_handler.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "commands/ignore_record.h"
#include "commands/replies.h"
#include "commands/wildcard_match.h"
#include "host/room_list_pick.h"
#include "state/counter.h"
#include "state/calendar.h"
#include "state/list_file.h"
#include "state/log_line.h"
#include "state/text.h"

namespace vornic {
namespace {

constexpr std::string_view kReservedHandle = "Marlock";
constexpr std::string_view kDefaultPrivateMessage = "has arrived in";
// The lists as the moderation log names them.
constexpr std::string_view kPermiKind = "permi";
constexpr std::string_view kWordKind = "word";
constexpr std::string_view kAllowKind = "allow";
constexpr std::string_view kTrustKind = "trust";

std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) out += part;
  return out;
}

// "30m", "12h", "7d": 1 to 999 minutes, hours or days, at most 365 days.
std::optional<std::int64_t> DurationMinutes(std::string_view text) {
  constexpr std::int64_t kMostMinutes = 365 * 24 * 60;
  if (text.size() < 2 || text.size() > 4) return std::nullopt;
  const std::string_view digits = text.substr(0, text.size() - 1);
  if (digits.find_first_not_of("0123456789") != std::string_view::npos || digits[0] == '0')
    return std::nullopt;
  const std::int64_t count = std::stoll(std::string(digits));
  std::int64_t unit = 0;
  switch (text.back()) {
    case 'm': unit = 1; break;
    case 'h': unit = 60; break;
    case 'd': unit = 24 * 60; break;
    default: return std::nullopt;
  }
  if (count * unit > kMostMinutes) return std::nullopt;
  return count * unit;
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
    {"!px *", &ChatLineHandler::AddToPermiList, "Permi-x someone", true},
    {"!unpx *", &ChatLineHandler::RemoveFromPermiList, "Take someone off the Permi-x list", true},
    {"", &ChatLineHandler::CatchPermiListed, ""},
    {"!wxadd *", &ChatLineHandler::AddWord, "Add a word to the Word-x list", true},
    {"!wxrem *", &ChatLineHandler::RemoveWord, "Remove a word from Word-x list", true},
    {"", &ChatLineHandler::CatchWordxLine, ""},
    // No step takes permi-x entries off by a part of the line's text: any
    // member could then clear names off the list just by saying them.
    {"!x *", &ChatLineHandler::IgnoreByCommand, "Ignore someone", true},
    {"!unx *", &ChatLineHandler::UnignoreByCommand, "Unignore someone", true},
    // Beyond the sixteen steps: they come after them, so that no line's
    // steps above change (docs/BEHAVIOUR.md, "The flood guard").
    {"!pxfor *", &ChatLineHandler::AddToPermiListFor,
     "Permi-x someone for a while (30m, 12h, 7d)", true},
    {"!flood", &ChatLineHandler::TellFloodGuard, "Tells whether the flood guard is on"},
    {"!flood *", &ChatLineHandler::SetFloodGuard,
     "Flood guard: on, off, or lines, seconds and minutes (!flood 6 10 10)"},
    {"", &ChatLineHandler::CatchFlooder, ""},
    // Word-x inside lines, while the owner has it on: it takes over from
    // the whole-line catch above (docs/BEHAVIOUR.md, "Word-x inside lines").
    {"!wxwords", &ChatLineHandler::TellWordxInLines,
     "Tells whether word-x catches whole lines only or words inside lines"},
    {"!wxwords *", &ChatLineHandler::SetWordxInLines,
     "Word-x: on catches words inside lines, off whole lines only"},
    {"!wxallow *", &ChatLineHandler::AllowWord, "A word that never counts for word-x", true},
    {"!wxunallow *", &ChatLineHandler::UnallowWord, "A word that counts for word-x again", true},
    {"", &ChatLineHandler::CatchWordsInLine, ""},
    // The repeat guard, and the members no catch of the guard's ignores
    // (docs/BEHAVIOUR.md, "The repeat guard", "Trusted members").
    {"!repeat", &ChatLineHandler::TellRepeatGuard, "Tells whether the repeat guard is on"},
    {"!repeat *", &ChatLineHandler::SetRepeatGuard,
     "Repeat guard: on, off, or times, seconds and minutes (!repeat 3 30 10)"},
    {"!trust *", &ChatLineHandler::Trust, "Trust someone: no catch of the guard ignores him", true},
    {"!untrust *", &ChatLineHandler::Untrust, "Trust someone no longer", true},
    {"", &ChatLineHandler::CatchRepeater, ""},
    // Takes back what Vornic did last in the room (docs/BEHAVIOUR.md, "Undo").
    {"!undo", &ChatLineHandler::UndoLatest,
     "Takes back the last change in this room (up to 10, within 10 minutes)"},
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
                                 ModerationLog& log, TimedEnds& timed, SettingsStore& guard)
    : state_(state),
      settings_(settings),
      lists_(lists),
      host_(host),
      windows_(windows),
      password_(password),
      random_(random),
      log_(log),
      timed_(timed),
      guard_(guard),
      flood_(ReadFloodSettings(guard)),
      wordx_(state, lists),
      repeat_(ReadRepeatSettings(guard)) {
  state_.wordxInLines = ReadWordxInLines(guard);
}

void ChatLineHandler::OnChatLine(const ChatLine& said) {
  // Our own notice coming back: it is neither a command nor to be caught.
  // It comes back as the owner's line; a member repeating it is not skipped.
  // Without a welcome window the owner is unknown, and the text alone must
  // do, or a caught reply could catch its own echo again and again.
  if (echoes_.IsPending(said.text) && IsEchoSender(said.sender)) {
    echoes_.Consume(said.text);
    return;
  }

  currentRoom_ = said.room;
  std::string lowered = LowerText(said.text);
  std::u32string loweredPoints = DecodeUtf8(lowered);
  Line line{said, std::move(lowered), std::move(loweredPoints), said.sender,
            settings_.Read("handle"), settings_.Read("private"), std::nullopt};
  // The table's patterns, read once: every line is tested against them all.
  static const std::vector<WildcardPattern> patterns = [] {
    std::vector<WildcardPattern> read;
    for (const Step& step : kSteps) read.emplace_back(step.pattern);
    return read;
  }();
  // A line may run more than one step ("!handle " with its blank is both
  // "!handle *" and "!handle?"); each step that runs records the line once.
  for (std::size_t i = 0; i < std::size(kSteps); ++i) {
    const Step& step = kSteps[i];
    if (step.run == nullptr) continue;
    if (step.pattern.empty()) {
      (this->*step.run)(line, {});
      continue;
    }
    if (!patterns[i].Matches(line.loweredPoints)) continue;
    const std::size_t star = step.pattern.find('*');
    const std::string argument =
        star == std::string_view::npos ? std::string() : TextFromCharacter(said.text, star + 1);
    if (step.needsArgument && TrimBlanks(argument).empty()) continue;
    if (!StartsOwnerCommand(line)) continue;
    (this->*step.run)(line, argument);
  }
  currentRoom_ = kFrontRoom;
}

bool ChatLineHandler::PostLine(const std::string& line, WindowHandle room) {
  if (!host_.PostChatLine(room, line)) return false;
  echoes_.Record(line);
  return true;
}

bool ChatLineHandler::StartsOwnerCommand(Line& line) {
  // The owner is read afresh for every command the line matches
  // (docs/BEHAVIOUR.md, "Who is the owner, and when").
  if (!IsOwner(line.said.sender)) return false;
  if (!line.typedByOwner) {
    line.typedByOwner = host_.TypedByOwner(line.said.room, line.said.text, line.said.readAt);
    if (!*line.typedByOwner) {
      log_.Record(LogEvent::CommandUnseen, line.said.sender, line.said.text);
      windows_.TellCommandUnseen(line.said.text);
    }
  }
  if (!*line.typedByOwner) return false;
  windows_.TellCommandRan();
  log_.Record(LogEvent::Command, line.said.sender, line.said.text);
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

void ChatLineHandler::Post(const Line& line, std::string_view message) {
  const std::string notice = Notice(message);
  if (!PostLine(notice, line.said.room)) {
    log_.Record(LogEvent::NoticeDropped, "", Joined({"room gone: ", message}));
  }
}

void ChatLineHandler::ToggleCommandsWindow(Line& line, const std::string&) {
  if (state_.commandsShown) {
    state_.commandsShown = false;
    windows_.HideCommandsWindow();
    Post(line, "Hiding commands");
  } else {
    windows_.ShowCommandsWindow();
    state_.commandsShown = true;
    Post(line, "Showing commands");
  }
}

void ChatLineHandler::DefaultPrivateMessage(Line& line, const std::string&) {
  if (line.privateMessage.empty()) {
    settings_.Write("private", std::string(kDefaultPrivateMessage));
  }
  line.privateMessage = settings_.Read("private");
}

void ChatLineHandler::SetPrivateMessage(Line& line, const std::string& message) {
  settings_.Write("private", message);
  Post(line, Joined({"Private Room message altered to [ ", message, " ]"}));
}

void ChatLineHandler::EnterPrivateRoom(Line& line, const std::string& room) {
  host_.EnterPrivateRoom(room);
  host_.WaitSeconds(1);
  // The arrival is announced where the owner has just arrived: the private
  // room the keyword brought to the front, not the room the command was
  // typed in.
  const std::string notice =
      Notice(Joined({"[ ", line.handle, " ] ", line.privateMessage, " ( ", room, " )"}));
  PostLine(notice, kFrontRoom);
}

void ChatLineHandler::SetReservedHandle(Line& line, const std::string& requested) {
  if (requested != kReservedHandle) return;
  // With no password set the handle cannot be taken: no box to answer.
  if (password_.IsSet() && password_.AskAndCheck()) {
    settings_.Write("handle", requested);
    log_.Record(LogEvent::Handle, line.said.sender, requested);
    Post(line, Joined({"New handle [ ", requested, " ] set"}));
  } else {
    Post(line, "Handle was not changed, password was incorrect");
  }
}

void ChatLineHandler::TellHandle(Line& line, const std::string&) {
  Post(line, Joined({"Current Handle : [ ", line.handle, " ]"}));
}

void ChatLineHandler::SwitchWordxOn(Line& line, const std::string&) { SwitchWordx(line, true); }
void ChatLineHandler::SwitchWordxOff(Line& line, const std::string&) { SwitchWordx(line, false); }

void ChatLineHandler::SwitchWordx(const Line& line, bool on) {
  const std::string_view state = on ? "on" : "off";
  if (state_.wordxEnabled == on) {
    Post(line, Joined({"Word-x is already [ ", state, " ]"}));
  } else {
    state_.wordxEnabled = on;
    Post(line, Joined({"Word-x is now [ ", state, " ]"}));
  }
}

void ChatLineHandler::AddToPermiList(Line& line, const std::string& typed) {
  PermiX(line, typed, std::nullopt, {});
}

void ChatLineHandler::PermiX(Line& line, const std::string& typed,
                             std::optional<std::int64_t> end, std::string_view duration) {
  std::string name = typed;
  std::vector<UndoStep> steps;
  if (SetIgnored(line, name, true) == IgnoreOutcome::Done) {
    steps.push_back({UndoStep::Kind::Ignored, name, UndoList::Permi, std::nullopt});
  }
  state_.permiList.push_back(name);
  steps.push_back({UndoStep::Kind::Added, name, UndoList::Permi, std::nullopt});
  Journal(line, LogEventName(LogEvent::Command), std::move(steps));
  log_.Record(LogEvent::ListAdd, name,
              end ? Joined({kPermiKind, " ", name, ", until ", FormatMinute(*end)})
                  : Joined({kPermiKind, " ", name}));
  IncrementCounter(state_.permiCounter, settings_);
  Post(line, end ? Joined({"User [ ", name, " ] added to permi-x for [ ", duration, " ]"})
                 : Joined({"User [ ", name, " ] added to permi-x"}));
  Save(UndoList::Permi);
  if (end) {
    timed_.SetPermiEnd(name, *end);
  } else {
    timed_.DropPermiEnd(name);
  }
}

void ChatLineHandler::AddToPermiListFor(Line& line, const std::string& durationAndName) {
  // "DURATION NAME": the name starts after the blank that ends the
  // duration, as a command's argument does after its blank.
  const std::size_t blank = durationAndName.find(' ');
  const std::string typedDuration = durationAndName.substr(0, blank);
  // "1M" may mean a month to the owner: only a lower-case "m" is minutes.
  const std::string duration =
      typedDuration.ends_with('M') ? std::string() : LowerText(typedDuration);
  const std::string name =
      blank == std::string::npos ? std::string() : durationAndName.substr(blank + 1);
  const std::optional<std::int64_t> minutes = DurationMinutes(duration);
  if (!minutes) {
    Post(line, "Give a time such as 30m, 12h or 7d, as in !pxfor 7d name");
    return;
  }
  if (TrimBlanks(name).empty()) return;  // as for "!px", a blank name changes nothing
  PermiX(line, name, timed_.EndAfter(*minutes), duration);
}

std::string ChatLineHandler::FloodNumbers() const {
  return Joined({"[ ", std::to_string(flood_.lines), " ] lines in [ ",
                 std::to_string(flood_.seconds), " ] s, ignored for [ ",
                 std::to_string(flood_.minutes), " ] min"});
}

void ChatLineHandler::TellFloodGuard(Line& line, const std::string&) {
  Post(line, flood_.on ? Joined({"Flood guard is [ on ]: ", FloodNumbers()})
                       : std::string("Flood guard is [ off ]"));
}

void ChatLineHandler::SetFloodGuard(Line& line, const std::string& argument) {
  const std::string wanted = LowerText(TrimBlanks(argument));
  if (wanted == "on" || wanted == "off") {
    flood_.on = wanted == "on";
    WriteFloodSettings(guard_, flood_);
    Post(line, flood_.on ? Joined({"Flood guard is now [ on ]: ", FloodNumbers()})
                         : std::string("Flood guard is now [ off ]"));
    return;
  }
  const std::optional<FloodSettings> set = ParseFloodNumbers(wanted, flood_);
  if (!set) {
    Post(line, "Flood guard: give lines, seconds and minutes, as in !flood 6 10 10");
    return;
  }
  flood_ = *set;
  WriteFloodSettings(guard_, flood_);
  Post(line, Joined({"Flood guard set to ", FloodNumbers()}));
}

void ChatLineHandler::CatchFlooder(Line& line, const std::string&) {
  // A burst (read after the client did not answer, a room's first read, or
  // a room come back to the front) is not a flood: its lines were said at
  // their own pace (docs/BEHAVIOUR.md, "The flood guard").
  if (!flood_.on || line.said.burst) return;
  const std::string& sender = line.said.sender;
  if (timed_.IsLifting(sender)) return;  // his flood ignore still lasts
  if (!floods_.Count(sender, line.said.readAt, flood_)) return;
  // The owner's lines never lead to a catch, and while no one welcome
  // window names the owner nobody is caught: the owner may be anyone.
  // Asked only now, not for every line.
  const std::string owner = host_.OwnerScreenName();
  if (owner.empty() || sender == owner) return;
  const std::string detail = Joined({std::to_string(flood_.lines), " lines in ",
                                     std::to_string(flood_.seconds), " s"});
  if (Spared(sender, Joined({"flood: ", detail}))) return;
  GuardCatch(line, sender, LogEvent::FloodCatch, detail, flood_.minutes, "flooding",
             TimedEnds::Lift::Flood);
}

void ChatLineHandler::GuardCatch(const Line& line, const std::string& sender, LogEvent event,
                                 const std::string& detail, int minutes,
                                 std::string_view announced, TimedEnds::Lift lift) {
  if (ignores_.IgnoredSince(sender, line.said.readAt)) return;
  if (CatchHeld(sender)) return;
  const std::int64_t until = timed_.EndAfter(minutes);
  // His own entry, never one that merely holds his name.
  std::string name = sender;
  const IgnoreOutcome outcome = Walk(line, name, true, NameMatch::Exact);
  const bool done = outcome == IgnoreOutcome::Done;
  log_.Record(event, sender,
              done ? Joined({detail, ", until ", FormatMinute(until).substr(11)}) : detail);
  RecordIgnore(log_, true, outcome, name);
  // Only an ignore that took effect is announced and later lifted: the room
  // is never told of one that did not happen. The log says why it failed.
  if (!done) return;
  Journal(line, LogEventName(event), {{UndoStep::Kind::Ignored, name, UndoList::Permi, std::nullopt}});
  timed_.StartLift(name, line.said.room, until, lift);
  Post(line, Joined({"User [ ", name, " ] ignored for ", announced, " ( ", detail, " )"}));
}

bool ChatLineHandler::IsTrusted(const std::string& name) const {
  return std::any_of(state_.trustedNames.begin(), state_.trustedNames.end(),
                     [&](const std::string& trusted) { return SameScreenName(trusted, name); });
}

bool ChatLineHandler::Spared(const std::string& name, const std::string& what) {
  if (!IsTrusted(name)) return false;
  log_.Record(LogEvent::Spared, name, what);
  return true;
}

void ChatLineHandler::RemoveFromPermiList(Line& line, const std::string& typed) {
  if (state_.permiList.empty()) return;
  std::string name = typed;
  SetIgnored(line, name, false);
  RemovalPass(line, UndoList::Permi, kPermiKind, name,
              Joined({"User [ ", name, " ] removed from permi-x list"}));
}

void ChatLineHandler::CatchPermiListed(Line& line, const std::string&) {
  // A member ignored since this line was read is not caught again: a
  // burst of his lines read before then, or a second entry of his name,
  // would only switch his box off and on (docs/BEHAVIOUR.md).
  for (std::size_t i = 0; i < state_.permiList.size(); ++i) {
    if (state_.permiList[i] != line.sender) continue;
    if (ignores_.IgnoredSince(line.sender, line.said.readAt)) continue;
    if (CatchHeld(line.sender)) continue;
    log_.Record(LogEvent::PermiCatch, line.sender, state_.permiList[i]);
    if (SetIgnored(line, line.sender, true, NameMatch::Exact) == IgnoreOutcome::Done) {
      Journal(line, LogEventName(LogEvent::PermiCatch),
              {{UndoStep::Kind::Ignored, line.sender, UndoList::Permi, std::nullopt}});
    }
    const std::string_view tail = RandomTail(PermiCatchReplies);
    Post(line, Joined({"User [ ", line.sender, tail}));
  }
}

void ChatLineHandler::AddWord(Line& line, const std::string& word) {
  state_.wordList.push_back(word);
  Journal(line, LogEventName(LogEvent::Command),
          {{UndoStep::Kind::Added, word, UndoList::Word, std::nullopt}});
  log_.Record(LogEvent::ListAdd, "", Joined({kWordKind, " ", word}));
  IncrementCounter(state_.wordCounter, settings_);
  Post(line, Joined({"Word [ ", word, " ] added to word-x list"}));
  Save(UndoList::Word);
}

void ChatLineHandler::RemoveWord(Line& line, const std::string& word) {
  RemovalPass(line, UndoList::Word, kWordKind, word,
              Joined({"Word [ ", word, " ] removed from word-x list"}));
}

void ChatLineHandler::CatchWordxLine(Line& line, const std::string&) {
  if (state_.wordxInLines) return;  // CatchWordsInLine catches instead
  const std::string& text = line.said.text;
  for (std::size_t i = 0; i < state_.wordList.size(); ++i) {
    if (!state_.wordxEnabled || state_.wordList[i] != text) continue;
    // The owner is always trusted, and so is a member the owner trusts
    // (docs/BEHAVIOUR.md, "Trusted members"): asked only on a find.
    if (IsOwner(line.said.sender)) return;
    if (Spared(line.sender, Joined({"word-x: ", state_.wordList[i]}))) return;
    if (ignores_.IgnoredSince(line.sender, line.said.readAt)) continue;
    if (CatchHeld(line.sender)) continue;
    log_.Record(LogEvent::WordCatch, line.sender, EscapeLogField(state_.wordList[i]));
    if (SetIgnored(line, line.sender, true, NameMatch::Exact) == IgnoreOutcome::Done) {
      Journal(line, LogEventName(LogEvent::WordCatch),
              {{UndoStep::Kind::Ignored, line.sender, UndoList::Word, std::nullopt}});
    }
    Post(line, Joined({"User [ ", line.sender, " ] caught by word-x for saying ( ", text, " )"}));
  }
}

std::string ChatLineHandler::WordxInLinesState() const {
  return state_.wordxInLines ? "[ words inside lines ]" : "[ whole lines only ]";
}

void ChatLineHandler::TellWordxInLines(Line& line, const std::string&) {
  Post(line, Joined({"Word-x catches ", WordxInLinesState()}));
}

void ChatLineHandler::SetWordxInLines(Line& line, const std::string& argument) {
  const std::string wanted = LowerText(TrimBlanks(argument));
  if (wanted != "on" && wanted != "off") {
    Post(line, "Word-x inside lines: !wxwords on, or !wxwords off for whole lines only");
    return;
  }
  state_.wordxInLines = wanted == "on";
  WriteWordxInLines(guard_, state_.wordxInLines);
  Post(line, Joined({"Word-x now catches ", WordxInLinesState()}));
}

void ChatLineHandler::AllowWord(Line& line, const std::string& typed) {
  // Listed once: a second "!wxallow" of the same word only answers.
  const std::string word(TrimBlanks(typed));
  if (std::find(state_.allowedWords.begin(), state_.allowedWords.end(), word) ==
      state_.allowedWords.end()) {
    state_.allowedWords.push_back(word);
    Journal(line, LogEventName(LogEvent::Command),
            {{UndoStep::Kind::Added, word, UndoList::Allowed, std::nullopt}});
    log_.Record(LogEvent::ListAdd, "", Joined({kAllowKind, " ", word}));
    Save(UndoList::Allowed);
  }
  Post(line, Joined({"Word [ ", word, " ] never counts for word-x"}));
}

void ChatLineHandler::UnallowWord(Line& line, const std::string& typed) {
  // Exactly the word given (ignoring case and outer blanks), never every
  // allowed word that holds it: "!wxunallow as" must not drop "assist*".
  const std::string word(TrimBlanks(typed));
  const std::string lowered = LowerText(word);
  const std::size_t before = state_.allowedWords.size();
  std::vector<UndoStep> steps;
  std::erase_if(state_.allowedWords, [&](const std::string& allowed) {
    if (LowerText(TrimBlanks(allowed)) != lowered) return false;
    log_.Record(LogEvent::ListRemove, "", Joined({kAllowKind, " ", allowed}));
    steps.push_back({UndoStep::Kind::Removed, allowed, UndoList::Allowed, std::nullopt});
    return true;
  });
  Journal(line, LogEventName(LogEvent::Command), std::move(steps));
  if (state_.allowedWords.size() == before) {
    Post(line, Joined({"Word [ ", word, " ] is not among the words that never count"}));
    return;
  }
  Save(UndoList::Allowed);
  Post(line, Joined({"Word [ ", word, " ] counts again for word-x"}));
}

void ChatLineHandler::CatchWordsInLine(Line& line, const std::string&) {
  if (!state_.wordxEnabled || !state_.wordxInLines) return;
  const std::vector<std::size_t> found = wordx_.Find(line.said.text, line.loweredPoints);
  if (found.empty()) return;
  // The owner lists the words and names them in his commands: his lines are
  // never caught by them; and while no one welcome window names him, nobody
  // is, since he may be anyone (as for floods). Asked only now.
  const std::string owner = host_.OwnerScreenName();
  if (owner.empty() || line.said.sender == owner) return;
  std::vector<std::string> entries;
  for (const std::size_t i : found) entries.push_back(state_.wordList[i]);
  if (Spared(line.sender, Joined({"word-x: ", entries.front()}))) return;
  // One catch per ignore: once he is ignored, or his catch is held, the
  // other entries of the line do nothing.
  for (const std::string& entry : entries) {
    if (ignores_.IgnoredSince(line.sender, line.said.readAt)) return;
    if (CatchHeld(line.sender)) return;
    // The entry escaped once more, so that a reader splits it from the line
    // at the first tab whatever either holds (moderation_log.h).
    log_.Record(LogEvent::WordCatch, line.sender,
                Joined({EscapeLogField(entry), "\t", line.said.text}));
    // Only an ignore that took effect is announced, as for floods; and
    // nothing of his line is repeated into the room.
    if (SetIgnored(line, line.sender, true, NameMatch::Exact) != IgnoreOutcome::Done) return;
    Journal(line, LogEventName(LogEvent::WordCatch),
            {{UndoStep::Kind::Ignored, line.sender, UndoList::Word, std::nullopt}});
    Post(line, Joined({"User [ ", line.sender, " ] caught by word-x"}));
  }
}

void ChatLineHandler::IgnoreByCommand(Line& line, const std::string& typed) {
  std::string name = typed;
  if (SetIgnored(line, name, true) == IgnoreOutcome::Done) {
    Journal(line, LogEventName(LogEvent::Command),
            {{UndoStep::Kind::Ignored, name, UndoList::Permi, std::nullopt}});
  }
  timed_.OwnerIgnored(name);
  IncrementCounter(state_.ignoreCounter, settings_);
  const std::string_view tail = RandomTail(IgnoreReplies);
  Post(line, Joined({"User [ ", name, tail}));
}

void ChatLineHandler::UnignoreByCommand(Line& line, const std::string& typed) {
  std::string name = typed;
  SetIgnored(line, name, false);
  timed_.OwnerUnignored(name);
  const std::string_view tail = RandomTail(UnignoreReplies);
  Post(line, Joined({"User [ ", name, tail}));
}

bool ChatLineHandler::CatchHeld(const std::string& name) {
  const std::optional<IgnoreMemory::Hold> hold =
      ignores_.HeldCatch(name, host_.MonotonicSeconds());
  if (!hold) return false;
  if (!hold->told) {
    log_.Record(LogEvent::CatchHeld, name,
                Joined({hold->why, ": not caught for ",
                        std::to_string(static_cast<long long>(hold->left + 0.5)), " s"}));
  }
  return true;
}

IgnoreOutcome ChatLineHandler::Walk(const Line& line, std::string& name, bool ignored,
                                    NameMatch match) {
  const IgnoreOutcome outcome =
      ignored ? host_.IgnoreRoomMember(line.said.room, name, match)
              : host_.UnignoreRoomMember(line.said.room, name, match);
  const double now = host_.MonotonicSeconds();
  if (!ignored) return outcome;
  if (outcome == IgnoreOutcome::Done) {
    ignores_.Done(name, now);
  } else {
    // Only an exact pick's failure says something of that member: a typed
    // fragment that took nobody says nothing of whoever bears it.
    ignores_.Failed(name, outcome, match == NameMatch::Exact, now);
  }
  return outcome;
}

IgnoreOutcome ChatLineHandler::SetIgnored(const Line& line, std::string& name, bool ignored,
                                          NameMatch match) {
  const IgnoreOutcome outcome = Walk(line, name, ignored, match);
  RecordIgnore(log_, ignored, outcome, name);
  // The owner's word on a member ("!x", "!unx", "!px", "!unpx") is never
  // undone by a flood lift that was pending for him.
  if (match == NameMatch::Contains) timed_.DropLift(name);
  return outcome;
}

void ChatLineHandler::RemovalPass(const Line& line, UndoList undoList, std::string_view kind,
                                  const std::string& needle, const std::string& message) {
  StringList& list = ListOf(undoList);
  std::vector<UndoStep> steps;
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
    Post(line, message);
    Save(undoList);
    // Where it stood before the pass: the entries removed so far stood
    // before it.
    steps.push_back({UndoStep::Kind::Removed, entry, undoList,
                     kind == kPermiKind ? timed_.PermiEnd(entry) : std::nullopt,
                     i + steps.size()});
    if (kind == kPermiKind) timed_.DropPermiEnd(entry);
  }
  Journal(line, LogEventName(LogEvent::Command), std::move(steps));
}

std::string_view ChatLineHandler::RandomTail(
    const std::array<std::string_view, 5>& table) {
  const auto k = static_cast<std::size_t>(RandomUpTo(random_, "5"));
  return table[k - 1];
}

std::string ChatLineHandler::RepeatNumbers() const {
  return Joined({"[ ", std::to_string(repeat_.times), " ] times in [ ",
                 std::to_string(repeat_.seconds), " ] s, ignored for [ ",
                 std::to_string(repeat_.minutes), " ] min"});
}

void ChatLineHandler::TellRepeatGuard(Line& line, const std::string&) {
  Post(line, repeat_.on ? Joined({"Repeat guard is [ on ]: ", RepeatNumbers()})
                        : std::string("Repeat guard is [ off ]"));
}

void ChatLineHandler::SetRepeatGuard(Line& line, const std::string& argument) {
  const std::string wanted = LowerText(TrimBlanks(argument));
  if (wanted == "on" || wanted == "off") {
    repeat_.on = wanted == "on";
    WriteRepeatSettings(guard_, repeat_);
    Post(line, repeat_.on ? Joined({"Repeat guard is now [ on ]: ", RepeatNumbers()})
                          : std::string("Repeat guard is now [ off ]"));
    return;
  }
  const std::optional<RepeatSettings> set = ParseRepeatNumbers(wanted, repeat_);
  if (!set) {
    Post(line, "Repeat guard: give times, seconds and minutes, as in !repeat 3 30 10");
    return;
  }
  repeat_ = *set;
  WriteRepeatSettings(guard_, repeat_);
  Post(line, Joined({"Repeat guard set to ", RepeatNumbers()}));
}

void ChatLineHandler::Trust(Line& line, const std::string& typed) {
  // The name exactly as typed, never a part of a longer one.
  const std::string name(TrimBlanks(typed));
  if (!IsTrusted(name)) {
    state_.trustedNames.push_back(name);
    Journal(line, LogEventName(LogEvent::Command),
            {{UndoStep::Kind::Added, name, UndoList::Trusted, std::nullopt}});
    log_.Record(LogEvent::ListAdd, name, Joined({kTrustKind, " ", name}));
    Save(UndoList::Trusted);
  }
  Post(line, Joined({"User [ ", name, " ] is trusted: no catch of Vornic's ignores him"}));
}

void ChatLineHandler::Untrust(Line& line, const std::string& typed) {
  const std::string name(TrimBlanks(typed));
  const std::size_t before = state_.trustedNames.size();
  std::vector<UndoStep> steps;
  std::erase_if(state_.trustedNames, [&](const std::string& trusted) {
    if (!SameScreenName(trusted, name)) return false;
    log_.Record(LogEvent::ListRemove, trusted, Joined({kTrustKind, " ", trusted}));
    steps.push_back({UndoStep::Kind::Removed, trusted, UndoList::Trusted, std::nullopt});
    return true;
  });
  Journal(line, LogEventName(LogEvent::Command), std::move(steps));
  if (state_.trustedNames.size() == before) {
    Post(line, Joined({"User [ ", name, " ] was not trusted"}));
    return;
  }
  Save(UndoList::Trusted);
  Post(line, Joined({"User [ ", name, " ] is no longer trusted"}));
}

void ChatLineHandler::CatchRepeater(Line& line, const std::string&) {
  // A burst is not a repeat, as it is no flood: its lines were said at their
  // own pace (docs/BEHAVIOUR.md, "The repeat guard").
  if (!repeat_.on || line.said.burst) return;
  const std::string& sender = line.said.sender;
  if (timed_.IsLifting(sender)) return;  // a guard's ignore of his still lasts
  const WordMatcher::SameLineKey same = WordMatcher::SameLineKeyOf(line.loweredPoints);
  if (same.letters < kRepeatLetters) return;
  const std::uint64_t key = same.hash;
  const auto [repeated, pasted] = repeats_.Count(sender, key, same.letters >= kPasteLetters,
                                                 line.said.readAt, repeat_);
  if (!repeated && !pasted) return;
  // The owner's lines never lead to a catch, nor count toward a paste; and
  // while no one welcome window names him, nobody is caught. Asked only now.
  const std::string owner = host_.OwnerScreenName();
  if (owner.empty()) return;
  if (pasted) {
    std::vector<std::string> unsettled;
    std::size_t members = 0;
    for (const auto& [name, settled] : repeats_.Senders(key, line.said.readAt)) {
      if (name == owner) {
        repeats_.Settle(key, name);
        continue;
      }
      ++members;
      if (!settled) unsettled.push_back(name);
    }
    if (members >= kPasteMembers) {
      // The rule's numbers, as the flood guard's notice gives its own.
      const std::string detail =
          Joined({std::to_string(kPasteMembers), " members in ",
                  std::to_string(static_cast<int>(kPasteSeconds)), " s"});
      for (const std::string& name : unsettled) {
        repeats_.Settle(key, name);
        if (Spared(name, Joined({"paste: ", detail}))) continue;
        GuardCatch(line, name, LogEvent::PasteCatch, detail, repeat_.minutes, "pasting",
                   TimedEnds::Lift::Repeat);
      }
    }
  }
  if (!repeated || sender == owner) return;
  const std::string detail = Joined({std::to_string(repeat_.times), " times in ",
                                     std::to_string(repeat_.seconds), " s"});
  if (Spared(sender, Joined({"repeat: ", detail}))) return;
  GuardCatch(line, sender, LogEvent::RepeatCatch, detail, repeat_.minutes, "repeating",
             TimedEnds::Lift::Repeat);
}

void ChatLineHandler::Journal(const Line& line, std::string_view origin,
                              std::vector<UndoStep> steps) {
  undo_.Record({line.said.room, host_.MonotonicSeconds(), std::string(origin), std::move(steps)});
}

StringList& ChatLineHandler::ListOf(UndoList list) {
  switch (list) {
    case UndoList::Permi: return state_.permiList;
    case UndoList::Word: return state_.wordList;
    case UndoList::Allowed: return state_.allowedWords;
    case UndoList::Trusted: return state_.trustedNames;
  }
  return state_.permiList;
}

ListFile& ChatLineHandler::FileOf(UndoList list) {
  switch (list) {
    case UndoList::Permi: return lists_.permi;
    case UndoList::Word: return lists_.word;
    case UndoList::Allowed: return lists_.allow;
    case UndoList::Trusted: return lists_.trusted;
  }
  return lists_.permi;
}

void ChatLineHandler::Save(UndoList list) {
  ListFile& file = FileOf(list);
  if (!file.Save(ListOf(list))) log_.Record(LogEvent::SaveFailed, "", file.FailedPath());
}

namespace {

// How a notice names an item of the list.
std::string Named(UndoList list, const std::string& item) {
  const bool member = list == UndoList::Permi || list == UndoList::Trusted;
  return Joined({member ? "User [ " : "Word [ ", item, " ]"});
}

std::string_view Taken(UndoList list) {
  switch (list) {
    case UndoList::Permi: return " off permi-x";
    case UndoList::Word: return " off word-x";
    case UndoList::Allowed: return " counts for word-x again";
    case UndoList::Trusted: return " no longer trusted";
  }
  return "";
}

std::string_view PutBack(UndoList list) {
  switch (list) {
    case UndoList::Permi: return " back on permi-x";
    case UndoList::Word: return " back on word-x";
    case UndoList::Allowed: return " never counts for word-x again";
    case UndoList::Trusted: return " trusted again";
  }
  return "";
}

}  // namespace

std::optional<std::string> ChatLineHandler::UndoStepBack(const Line& line, const UndoStep& step,
                                                         std::string& cannot) {
  switch (step.kind) {
    case UndoStep::Kind::Ignored: {
      std::string name = step.item;
      const IgnoreOutcome outcome =
          host_.UnignoreRoomMember(line.said.room, name, NameMatch::Exact);
      RecordIgnore(log_, false, outcome, name);
      if (outcome == IgnoreOutcome::NoEntry || outcome == IgnoreOutcome::RoomGone) {
        cannot = Joined({"User [ ", step.item, " ] is not in the room"});
        return std::nullopt;
      }
      // Nothing pending for him may ignore him again, nor lift what is undone.
      timed_.DropLift(name);
      timed_.OwnerUnignored(name);
      return Joined({"User [ ", name, " ] unignored"});
    }
    case UndoStep::Kind::Added: {
      StringList& list = ListOf(step.list);
      const auto last = std::find(list.rbegin(), list.rend(), step.item);
      if (last == list.rend()) {
        cannot = Joined({Named(step.list, step.item), " is no longer listed"});
        return std::nullopt;
      }
      list.erase(std::next(last).base());
      if (step.list == UndoList::Permi &&
          std::find(list.begin(), list.end(), step.item) == list.end()) {
        timed_.DropPermiEnd(step.item);
      }
      Save(step.list);
      return Joined({Named(step.list, step.item), Taken(step.list)});
    }
    case UndoStep::Kind::Removed: {
      StringList& list = ListOf(step.list);
      list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(step.at, list.size())),
                  step.item);
      Save(step.list);
      if (step.end) timed_.SetPermiEnd(step.item, *step.end);
      return Joined({Named(step.list, step.item), PutBack(step.list),
                     step.end ? Joined({" until ", FormatMinute(*step.end)}) : std::string()});
    }
  }
  return std::nullopt;
}

void ChatLineHandler::UndoLatest(Line& line, const std::string&) {
  const double now = host_.MonotonicSeconds();
  // A change that can no longer be undone is said so and passed over: the
  // one before it is taken back instead.
  while (std::optional<UndoChange> change = undo_.TakeLatest(line.said.room, now)) {
    std::string done, cannot;
    // Newest step first; removals, noted where they stood, go back in that
    // order so that each lands where it was.
    std::vector<UndoStep>& steps = change->steps;
    const bool removals = std::all_of(steps.begin(), steps.end(), [](const UndoStep& step) {
      return step.kind == UndoStep::Kind::Removed;
    });
    if (!removals) std::reverse(steps.begin(), steps.end());
    for (const UndoStep& step : steps) {
      const std::optional<std::string> part = UndoStepBack(line, step, cannot);
      if (!part) continue;
      log_.Record(LogEvent::Undo, step.item, Joined({*part, " (", change->origin, ")"}));
      done += done.empty() ? *part : Joined({", ", *part});
    }
    if (!done.empty()) {
      Post(line, Joined({"Undone: ", done}));
      return;
    }
    Post(line, Joined({"Cannot undo: ", cannot}));
  }
  Post(line, "Nothing to undo");
}

}  // namespace vornic
