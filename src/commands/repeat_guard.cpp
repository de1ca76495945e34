#include "commands/repeat_guard.h"

#include <algorithm>
#include <iterator>

#include "commands/guard_commands.h"
#include "commands/guard_numbers.h"
#include "commands/word_matcher.h"
#include "state/text.h"

namespace vornic {
namespace {

// The numbers the owner types, in their order; the letters may be left
// out ("!repeat 3 30 10", as before they were settable).
constexpr GuardNumber<RepeatSettings> kTyped[] = {
    {"repeatTimes", &RepeatSettings::times, 2, 20},
    {"repeatSeconds", &RepeatSettings::seconds, 5, 600},
    {"repeatMinutes", &RepeatSettings::minutes, 1, 1440},
    {"repeatLetters", &RepeatSettings::letters, static_cast<int>(kRepeatLetters), 200}};
constexpr GuardNumber<RepeatSettings> kStored[] = {
    kTyped[0], kTyped[1], kTyped[2], kTyped[3],
    {"repeatPasteLetters", &RepeatSettings::pasteLetters, static_cast<int>(kRepeatLetters), 200}};

}  // namespace

RepeatSettings ReadRepeatSettings(SettingsStore& guard) {
  return ReadGuardSettings<RepeatSettings>(guard, "repeat", kStored);
}

void WriteRepeatSettings(SettingsStore& guard, const RepeatSettings& settings) {
  WriteGuardSettings<RepeatSettings>(guard, "repeat", kStored, settings);
}

std::optional<RepeatSettings> ParseRepeatNumbers(std::string_view text, RepeatSettings settings) {
  if (auto all = ParseGuardNumbers<RepeatSettings>(text, settings, kTyped)) return all;
  return ParseGuardNumbers<RepeatSettings>(
      text, settings, std::span<const GuardNumber<RepeatSettings>>(kTyped).first(3));
}

bool RepeatCounter::Newcomer(const std::string& shown, double readAt) {
  if (seen_.size() > kPruneAbove * 8) {
    std::erase_if(seen_, [&](const auto& one) { return readAt - one.second > kForgetSeenSeconds; });
  }
  const auto [at, first] = seen_.try_emplace(shown, readAt);
  const bool forgotten = !first && readAt - at->second > kForgetSeenSeconds;
  at->second = readAt;
  return first || forgotten;
}

RepeatCounter::Counted RepeatCounter::Count(const Line& line, std::uint64_t key, bool counts,
                                            bool longLine, double readAt,
                                            const RepeatSettings& settings) {
  const bool newcomersFirst = Newcomer(line.shown, readAt);
  if (newcomersFirst) ++newcomers_;
  if (!counts) return {};
  const double window = std::max<double>(settings.seconds, kPasteSeconds);
  auto old = [&](const Said& said) { return readAt - said.at > window; };
  if (recent_.size() > kPruneAbove) {
    for (auto entry = recent_.begin(); entry != recent_.end();) {
      std::erase_if(entry->second, old);
      entry = entry->second.empty() ? recent_.erase(entry) : std::next(entry);
    }
  }
  std::vector<Said>& said = recent_[key];
  std::erase_if(said, old);
  const bool settled = std::any_of(said.begin(), said.end(), [&](const Said& one) {
    return one.shown == line.shown && one.settled;
  });
  said.push_back({line.shown, line.author, line.own, readAt, true, settled, newcomers_,
                  newcomersFirst});

  // His lines of it since the last newcomer's first line that was some
  // other line: the same line said to each newcomer counts once.
  Counted counted;
  std::size_t same = 0;
  std::uint64_t newcomersOfIt = 0;  // those whose first line was this one
  for (auto one = said.rbegin(); one != said.rend(); ++one) {
    if (newcomers_ - one->newcomers > newcomersOfIt) break;
    if (one->author == line.author && one->counted && readAt - one->at <= settings.seconds) ++same;
    if (one->newcomersFirst) ++newcomersOfIt;
  }
  if (same >= static_cast<std::size_t>(settings.times)) {
    counted.repeated = true;
    for (Said& one : said) {
      if (one.author == line.author) one.counted = false;
    }
  }
  if (longLine) {
    // Names within the paste's window, each once (its first line there
    // counts it), and whether a member of them to be looked at is left: a
    // line or two a key, so no buffer is made for it.
    std::size_t members = 0;
    bool unsettled = false;
    for (auto one = said.begin(); one != said.end(); ++one) {
      if (readAt - one->at > kPasteSeconds) continue;
      const bool before = std::any_of(said.begin(), one, [&](const Said& earlier) {
        return earlier.shown == one->shown && readAt - earlier.at <= kPasteSeconds;
      });
      if (!before) ++members;
      unsettled = unsettled || (one->own && !one->settled);
    }
    counted.pasted = members >= kPasteMembers && unsettled;
  }
  return counted;
}

std::vector<RepeatCounter::Sender> RepeatCounter::Senders(std::uint64_t key,
                                                          double readAt) const {
  std::vector<Sender> senders;
  const auto said = recent_.find(key);
  if (said == recent_.end()) return senders;
  for (const Said& one : said->second) {
    if (readAt - one.at > kPasteSeconds) continue;
    const auto his = std::find_if(senders.begin(), senders.end(),
                                  [&](const Sender& known) { return known.name == one.shown; });
    if (his == senders.end()) {
      senders.push_back({one.shown, one.settled, one.own});
    } else {
      his->settled = his->settled || one.settled;
      his->ownLine = his->ownLine || one.own;
    }
  }
  return senders;
}

bool RepeatCounter::SaidByOthers(std::uint64_t key, const std::string& shown) const {
  const auto said = recent_.find(key);
  return said != recent_.end() &&
         std::any_of(said->second.begin(), said->second.end(),
                     [&](const Said& one) { return one.shown != shown; });
}

void RepeatCounter::Settle(std::uint64_t key, const std::string& sender) {
  const auto said = recent_.find(key);
  if (said == recent_.end()) return;
  for (Said& one : said->second) {
    if (one.shown == sender) one.settled = true;
  }
}

}  // namespace vornic

namespace vornic::repeat {
namespace {

// A line that quotes another's to ask about it or answer it: in quotation
// marks, or after "what is", "who said", "is this" and the like. It is no
// repeat and no paste (docs/BEHAVIOUR.md, "The repeat guard").
bool Quotes(std::string_view text) {
  const std::string lowered = LowerText(TrimBlanks(text));
  constexpr std::string_view kQuoteMarks[] = {"\"", "'", "\xE2\x80\x9C", "\xE2\x80\x98",
                                              "\xC2\xAB", "\xE2\x80\x9E"};
  constexpr std::string_view kAsking[] = {"what is ", "what's ", "whats ", "who said ",
                                          "is this ", "what does ", "what do "};
  for (const std::string_view mark : kQuoteMarks) {
    if (lowered.starts_with(mark)) return true;
  }
  for (const std::string_view asking : kAsking) {
    if (lowered.starts_with(asking)) return true;
  }
  return false;
}

// The settings, read once at start (and again when the Lists window
// changed them), who said each line lately, and when the owner last asked
// the room a question.
struct Kept : FeatureState {
  explicit Kept(StepServices& services)
      : guard(services.parts.guard), settings(ReadRepeatSettings(guard)) {}
  void SettingsChanged() override { settings = ReadRepeatSettings(guard); }
  SettingsStore& guard;
  RepeatSettings settings;
  RepeatCounter counter;
  std::optional<double> questionAt;
};

std::string RepeatNumbers(const RepeatSettings& repeat) {
  return Joined({GuardNumbersText("times", repeat.times, repeat.seconds, repeat.minutes),
                 ", from [ ", std::to_string(repeat.letters), " ] letters"});
}

constexpr CountingGuard<RepeatSettings> kGuard{
    "Repeat guard",
    "Repeat guard: give times, seconds, minutes and letters, as in !repeat 3 30 10 12",
    RepeatNumbers, WriteRepeatSettings, ParseRepeatNumbers};

void TellRepeatGuard(Step& step, const std::string&) {
  TellGuard(step, kGuard, step.Kept<Kept>().settings);
}

void SetRepeatGuard(Step& step, const std::string& argument) {
  SetGuard(step, kGuard, step.Kept<Kept>().settings, argument);
}

// A line of the owner's own that asks the room something: the answers that
// follow are no paste. Only a line holding "?" asks who the owner is.
bool OwnersQuestion(Step& step) {
  const ChatLine& said = step.Line().said;
  if (!said.ownLine || said.text.find('?') == std::string::npos) return false;
  return step.IsOwner(said.sender);
}

void CatchRepeater(Step& step, const std::string&) {
  Kept& kept = step.Kept<Kept>();
  const RepeatSettings& repeat = kept.settings;
  RepeatCounter& repeats = kept.counter;
  const HandledLine& line = step.Line();
  // A burst is not a repeat, as it is no flood: its lines were said at their
  // own pace (docs/BEHAVIOUR.md, "The repeat guard").
  if (repeat.mode == GuardMode::Off || line.said.burst) return;
  if (OwnersQuestion(step)) kept.questionAt = line.said.readAt;
  // A line counts toward a repeat of the member whose text it may be, and
  // shows its name toward a paste (docs/BEHAVIOUR.md, "Whose line it is").
  const std::string& author = CountsAgainst(line.said);
  if (step.Timed().IsLifting(author)) return;  // a guard's ignore of his still lasts
  const WordMatcher::SameLineKey same = WordMatcher::SameLineKeyOf(line.loweredPoints);
  // In a raid the shortest lines that count are halved, and a newcomer is
  // caught on his first repeat or first paste (docs/BEHAVIOUR.md, "Raid
  // mode").
  const RaidWatch& raid = step.Raid();
  const bool raiding = raid.Active();
  const auto letters = static_cast<std::size_t>(raiding ? repeat.letters / 2 : repeat.letters);
  const auto pasteLetters =
      static_cast<std::size_t>(raiding ? repeat.pasteLetters / 2 : repeat.pasteLetters);
  const bool counts = same.letters >= letters && !Quotes(line.said.text);
  const bool newcomer = counts && raiding && raid.Newcomer(author, line.said.readAt);
  RepeatSettings counting = repeat;
  if (newcomer) counting.times = 2;
  const bool answer = kept.questionAt && line.said.readAt - *kept.questionAt <= kAnswerSeconds;
  const bool longLine = counts && same.letters >= pasteLetters && !answer;
  const std::uint64_t key = same.hash;
  // Every line is noted, short ones too: a newcomer's "hi" makes the next
  // greeting to him no repeat.
  const auto [repeated, pasted] = repeats.Count({line.said.sender, author, line.said.ownLine}, key,
                                                counts, longLine, line.said.readAt, counting);
  const bool firstPaste =
      newcomer && longLine && line.said.ownLine && repeats.SaidByOthers(key, line.said.sender);
  if (!repeated && !pasted && !firstPaste) return;
  // The owner's lines never lead to a catch, nor count toward a paste; and
  // while no one welcome window names him, nobody is caught. Asked only now.
  const std::string owner = step.Host().OwnerScreenName();
  if (owner.empty()) return;
  if (pasted) {
    // Only a member who said it in a line of his own is caught: a name the
    // paste showed only in lines another member's text may have made waits
    // for a line of his own.
    std::vector<std::string> unsettled;
    std::size_t members = 0;
    for (const RepeatCounter::Sender& sender : repeats.Senders(key, line.said.readAt)) {
      if (sender.name == owner) {
        repeats.Settle(key, sender.name);
        continue;
      }
      ++members;
      if (!sender.settled && sender.ownLine) unsettled.push_back(sender.name);
    }
    if (members >= kPasteMembers) {
      // The rule's numbers, as the flood guard's notice gives its own.
      const std::string detail =
          Joined({std::to_string(kPasteMembers), " members in ",
                  std::to_string(static_cast<int>(kPasteSeconds)), " s"});
      for (const std::string& name : unsettled) {
        repeats.Settle(key, name);
        step.CatchFound(name, {repeat.mode, "paste", LogEvent::PasteCatch, detail,
                               repeat.minutes, "pasting", TimedEnds::Lift::Repeat});
      }
    }
  }
  if (firstPaste && author != owner && !step.IgnoredSince(author)) {
    repeats.Settle(key, author);
    step.CatchFound(author, {repeat.mode, "paste", LogEvent::PasteCatch,
                             "a newcomer's first paste", repeat.minutes, "pasting",
                             TimedEnds::Lift::Repeat});
    return;
  }
  if (!repeated || author == owner) return;
  const std::string detail = Joined({std::to_string(counting.times), " times in ",
                                     std::to_string(repeat.seconds), " s"});
  step.CatchFound(author, {repeat.mode, "repeat", LogEvent::RepeatCatch, detail, repeat.minutes,
                           "repeating", TimedEnds::Lift::Repeat});
}

// The repeat guard (docs/BEHAVIOUR.md, "The repeat guard"); the trusted
// members' commands stand between its commands and its catch.
constexpr StepRow kCommandRows[] = {
    {"!repeat", TellRepeatGuard, "Tells whether the repeat guard is on, watching or off"},
    {"!repeat *", SetRepeatGuard,
     "Repeat guard: on, watch, off, or times, seconds, minutes and letters (!repeat 3 30 10 12)"},
};

constexpr StepRow kCatchRows[] = {
    {"", CatchRepeater, ""},
};

}  // namespace

constexpr StepGroup kCommandSteps{kCommandRows, MakeKept<Kept>};
constexpr StepGroup kCatchSteps{kCatchRows, MakeKept<Kept>};

}  // namespace vornic::repeat
