#include "commands/word_x.h"

#include <algorithm>
#include <utility>

#include "commands/guard_numbers.h"
#include "commands/wordx_in_lines.h"
#include "state/log_line.h"
#include "state/text.h"

namespace vornic::word_x {
namespace {

// The matcher over the lists, built again only when they change; the
// owner's switch of words inside lines is read at start.
struct Kept : FeatureState {
  explicit Kept(StepServices& services) : finder(services.parts.state, services.parts.lists) {
    services.parts.state.wordxInLines = ReadWordxInLines(services.parts.guard);
  }
  WordxFinder finder;
};

void SwitchWordx(Step& step, bool on) {
  ProgramState& state = step.Program();
  const std::string_view said = on ? "on" : "off";
  if (state.wordxEnabled == on) {
    step.Post(Joined({"Word-x is already [ ", said, " ]"}));
  } else {
    state.wordxEnabled = on;
    step.Post(Joined({"Word-x is now [ ", said, " ]"}));
  }
}

void SwitchWordxOn(Step& step, const std::string&) { SwitchWordx(step, true); }
void SwitchWordxOff(Step& step, const std::string&) { SwitchWordx(step, false); }

void AddWord(Step& step, const std::string& word) {
  step.Lists().AppendWord(step.Line().said.room, word,
                          [&] {
                            step.Post(Joined({"Word [ ", word, " ] added to word-x list"}));
                            // Vornic's own second notice: the word is added all the same
                            // (docs/BEHAVIOUR.md, "Word-x inside lines").
                            const auto warning = BroadEntryWarning(word, step.Program().allowedWords);
                            if (warning) step.Post(*warning);
                          });
}

void RemoveWord(Step& step, const std::string& word) {
  const std::string notice = Joined({"Word [ ", word, " ] removed from word-x list"});
  step.Lists().RemoveContaining(step.Line().said.room, UndoList::Word, word,
                                [&] { step.Post(notice); });
}

// Word-x has no minutes of its own: on the strikes' ladder its ignores last
// as long as the other guards' do by default.
constexpr int kLadderMinutes = 10;

// A line another member's text may have made catches nobody: not the name
// it shows, who may never have said it, nor the member before it, who may
// not have either (docs/BEHAVIOUR.md, "Whose line it is"). The log says so.
bool NotHisBeyondDoubt(Step& step, const std::string& entry) {
  const ChatLine& said = step.Line().said;
  if (said.ownLine) return false;
  step.Log().Record(LogEvent::NotCaught, said.sender,
                    Joined({"word-x: ", EscapeLogField(entry), "; may be ", CountsAgainst(said),
                            "'s text"}));
  return true;
}

void CatchWordxLine(Step& step, const std::string&) {
  const ProgramState& state = step.Program();
  // CatchWordsInLine catches instead; while it only watches, whole lines
  // are still caught.
  if (state.wordxInLines == GuardMode::On) return;
  if (!state.wordxEnabled) return;
  HandledLine& line = step.Line();
  const std::string& text = line.said.text;
  for (std::size_t i = 0; i < state.wordList.size(); ++i) {
    if (state.wordList[i] != text) continue;
    // The owner is always trusted, and so is a member the owner trusts
    // (docs/BEHAVIOUR.md, "Trusted members"): asked only on a find.
    if (step.IsOwner(line.said.sender)) return;
    if (NotHisBeyondDoubt(step, state.wordList[i])) return;
    if (step.Spared(line.sender, Joined({"word-x: ", state.wordList[i]}))) return;
    if (step.IgnoredSince(line.sender)) continue;
    if (step.CatchHeld(line.sender)) continue;
    step.Log().Record(LogEvent::WordCatch, line.sender, EscapeLogField(state.wordList[i]));
    if (step.SetIgnored(line.sender, true, NameMatch::Exact) == IgnoreOutcome::Done) {
      step.Journal(LogEventName(LogEvent::WordCatch),
                   {{UndoStep::Kind::Ignored, line.sender, UndoList::Word, std::nullopt}});
    }
    step.Post(
        Joined({"User [ ", line.sender, " ] caught by word-x for saying ( ", text, " )"}));
  }
}

std::string WordxInLinesState(const ProgramState& state) {
  switch (state.wordxInLines) {
    case GuardMode::On: return "[ words inside lines ]";
    case GuardMode::Watch: return "[ whole lines only ], watching [ words inside lines ]";
    case GuardMode::Off: break;
  }
  return "[ whole lines only ]";
}

void TellWordxInLines(Step& step, const std::string&) {
  step.Post(Joined({"Word-x catches ", WordxInLinesState(step.Program())}));
}

void SetWordxInLines(Step& step, const std::string& argument) {
  if (TrimBlanks(argument).empty()) {  // a trailing blank alone: "!wxwords"
    TellWordxInLines(step, argument);
    return;
  }
  const std::optional<GuardMode> mode = ParseGuardMode(argument);
  if (!mode) {
    step.Post(
        "Word-x inside lines: !wxwords on, !wxwords watch to only log what it would catch, "
        "or !wxwords off for whole lines only");
    return;
  }
  ProgramState& state = step.Program();
  state.wordxInLines = *mode;
  WriteWordxInLines(step.GuardSettings(), state.wordxInLines);
  step.Post(Joined({"Word-x now catches ", WordxInLinesState(state)}));
}

void AllowWord(Step& step, const std::string& typed) {
  // Listed once: a second "!wxallow" of the same word only answers.
  const std::string word(TrimBlanks(typed));
  const bool added = step.Lists().AllowOnce(step.Line().said.room, word);
  step.Post(Joined({"Word [ ", word, " ] never counts for word-x",
                    added ? CaseTag(step.Log()) : std::string()}));
}

void UnallowWord(Step& step, const std::string& typed) {
  // Exactly the word given (ignoring case and outer blanks), never every
  // allowed word that holds it: "!wxunallow as" must not drop "assist*".
  const std::string word(TrimBlanks(typed));
  if (!step.Lists().UnallowExactly(step.Line().said.room, word)) {
    step.Post(Joined({"Word [ ", word, " ] is not among the words that never count"}));
    return;
  }
  step.Post(Joined({"Word [ ", word, " ] counts again for word-x", CaseTag(step.Log())}));
}

void CatchWordsInLine(Step& step, const std::string&) {
  const ProgramState& state = step.Program();
  if (!state.wordxEnabled || state.wordxInLines == GuardMode::Off) return;
  HandledLine& line = step.Line();
  const std::vector<std::size_t> found =
      step.Kept<Kept>().finder.Find(line.said.text, line.loweredPoints);
  if (found.empty()) return;
  // The owner lists the words and names them in his commands: his lines are
  // never caught by them; and while no one welcome window names him, nobody
  // is, since he may be anyone (as for floods). Asked only now.
  const std::string owner = step.Host().OwnerScreenName();
  if (owner.empty() || line.said.sender == owner) return;
  std::vector<std::string> entries;
  for (const std::size_t i : found) entries.push_back(state.wordList[i]);
  if (NotHisBeyondDoubt(step, entries.front())) return;
  if (step.Spared(line.sender, Joined({"word-x: ", entries.front()}))) return;
  // Watching, a line whole lines caught already is no find of its own.
  if (state.wordxInLines == GuardMode::Watch && step.IgnoredSince(line.sender)) return;
  if (step.Watched(state.wordxInLines, line.sender, "word-x", entries.front())) return;
  // While strikes are on or watching, the catch is a guard's like the others
  // and goes up their ladder (docs/BEHAVIOUR.md, "Strikes"); the room hears
  // nothing of his line.
  if (step.Strikes().settings.mode != GuardMode::Off) {
    step.GuardCatch(line.sender, LogEvent::WordCatch,
                    Joined({EscapeLogField(entries.front()), "\t", line.said.text}),
                    kLadderMinutes, "using listed words", TimedEnds::Lift::Repeat, "word-x");
    return;
  }
  // One catch per ignore: once he is ignored, or his catch is held, the
  // other entries of the line do nothing.
  for (const std::string& entry : entries) {
    if (step.IgnoredSince(line.sender)) return;
    if (step.CatchHeld(line.sender)) return;
    // The entry escaped once more, so that a reader splits it from the line
    // at the first tab whatever either holds (moderation_log.h).
    step.Log().Record(LogEvent::WordCatch, line.sender,
                      Joined({EscapeLogField(entry), "\t", line.said.text}));
    // Only an ignore that took effect is announced, as for floods; and
    // nothing of his line is repeated into the room.
    if (step.SetIgnored(line.sender, true, NameMatch::Exact) != IgnoreOutcome::Done) return;
    step.Journal(LogEventName(LogEvent::WordCatch),
                 {{UndoStep::Kind::Ignored, line.sender, UndoList::Word, std::nullopt}});
    step.Post(Joined({"User [ ", line.sender, " ] caught by word-x", CaseTag(step.Log())}));
  }
}

constexpr StepRow kSwitchRows[] = {
    {"!wxon", SwitchWordxOn, "Turn on word ignore"},
    {"!wxoff", SwitchWordxOff, "Turn off word ignore"},
};

constexpr StepRow kListRows[] = {
    {"!wxadd *", AddWord, "Add a word to the Word-x list", true},
    {"!wxrem *", RemoveWord, "Remove a word from Word-x list", true},
    {"", CatchWordxLine, ""},
};

// While the owner has it on, it takes over from the whole-line catch above.
constexpr StepRow kInLinesRows[] = {
    {"!wxwords", TellWordxInLines,
     "Tells whether word-x catches whole lines only, or words inside lines, or watches them"},
    {"!wxwords *", SetWordxInLines,
     "Word-x: on catches words inside lines, watch only logs them, off whole lines only"},
    {"!wxallow *", AllowWord, "A word that never counts for word-x", true},
    {"!wxunallow *", UnallowWord, "A word that counts for word-x again", true},
    {"", CatchWordsInLine, ""},
};

}  // namespace

constexpr StepGroup kSwitchSteps{kSwitchRows, MakeKept<Kept>};
constexpr StepGroup kListSteps{kListRows, MakeKept<Kept>};
constexpr StepGroup kInLinesSteps{kInLinesRows, MakeKept<Kept>};

}  // namespace vornic::word_x
