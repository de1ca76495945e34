#include "commands/repeat_guard.h"

#include <algorithm>
#include <iterator>

#include "commands/guard_commands.h"
#include "commands/guard_numbers.h"
#include "commands/word_matcher.h"
#include "state/text.h"

namespace vornic {
namespace {

constexpr GuardNumber<RepeatSettings> kNumbers[] = {
    {"repeatTimes", &RepeatSettings::times, 2, 20},
    {"repeatSeconds", &RepeatSettings::seconds, 5, 600},
    {"repeatMinutes", &RepeatSettings::minutes, 1, 1440}};

}  // namespace

RepeatSettings ReadRepeatSettings(SettingsStore& guard) {
  return ReadGuardSettings<RepeatSettings>(guard, "repeat", kNumbers);
}

void WriteRepeatSettings(SettingsStore& guard, const RepeatSettings& settings) {
  WriteGuardSettings<RepeatSettings>(guard, "repeat", kNumbers, settings);
}

std::optional<RepeatSettings> ParseRepeatNumbers(std::string_view text, RepeatSettings settings) {
  return ParseGuardNumbers<RepeatSettings>(text, settings, kNumbers);
}

RepeatCounter::Counted RepeatCounter::Count(const Line& line, std::uint64_t key, bool longLine,
                                            double readAt, const RepeatSettings& settings) {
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
  said.push_back({line.shown, line.author, line.own, readAt, true, settled});

  Counted counted;
  const auto same = std::count_if(said.begin(), said.end(), [&](const Said& one) {
    return one.author == line.author && one.counted && readAt - one.at <= settings.seconds;
  });
  if (same >= settings.times) {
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

// The settings, read once at start, and who said each line lately.
struct Kept : FeatureState {
  explicit Kept(StepServices& services) : settings(ReadRepeatSettings(services.parts.guard)) {}
  RepeatSettings settings;
  RepeatCounter counter;
};

std::string RepeatNumbers(const RepeatSettings& repeat) {
  return GuardNumbersText("times", repeat.times, repeat.seconds, repeat.minutes);
}

constexpr CountingGuard<RepeatSettings> kGuard{
    "Repeat guard", "Repeat guard: give times, seconds and minutes, as in !repeat 3 30 10",
    RepeatNumbers, WriteRepeatSettings, ParseRepeatNumbers};

void TellRepeatGuard(Step& step, const std::string&) {
  TellGuard(step, kGuard, step.Kept<Kept>().settings);
}

void SetRepeatGuard(Step& step, const std::string& argument) {
  SetGuard(step, kGuard, step.Kept<Kept>().settings, argument);
}

void CatchRepeater(Step& step, const std::string&) {
  Kept& kept = step.Kept<Kept>();
  const RepeatSettings& repeat = kept.settings;
  RepeatCounter& repeats = kept.counter;
  const HandledLine& line = step.Line();
  // A burst is not a repeat, as it is no flood: its lines were said at their
  // own pace (docs/BEHAVIOUR.md, "The repeat guard").
  if (repeat.mode == GuardMode::Off || line.said.burst) return;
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
  const std::size_t shortest = raiding ? kRepeatLetters / 2 : kRepeatLetters;
  const std::size_t pasteLetters = raiding ? kPasteLetters / 2 : kPasteLetters;
  if (same.letters < shortest || Quotes(line.said.text)) return;
  const bool newcomer = raiding && raid.Newcomer(author, line.said.readAt);
  RepeatSettings counting = repeat;
  if (newcomer) counting.times = 2;
  const std::uint64_t key = same.hash;
  const bool longLine = same.letters >= pasteLetters;
  const auto [repeated, pasted] =
      repeats.Count({line.said.sender, author, line.said.ownLine}, key, longLine,
                    line.said.readAt, counting);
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
        if (step.Spared(name, Joined({"paste: ", detail}))) continue;
        if (step.Watched(repeat.mode, name, "paste", detail)) continue;
        step.GuardCatch(name, LogEvent::PasteCatch, detail, repeat.minutes, "pasting",
                        TimedEnds::Lift::Repeat);
      }
    }
  }
  if (firstPaste && author != owner && !step.IgnoredSince(author)) {
    repeats.Settle(key, author);
    const std::string detail = "a newcomer's first paste";
    if (step.Spared(author, Joined({"paste: ", detail}))) return;
    if (step.Watched(repeat.mode, author, "paste", detail)) return;
    step.GuardCatch(author, LogEvent::PasteCatch, detail, repeat.minutes, "pasting",
                    TimedEnds::Lift::Repeat);
  }
  if (!repeated || author == owner) return;
  const std::string detail = Joined({std::to_string(counting.times), " times in ",
                                     std::to_string(repeat.seconds), " s"});
  if (step.Spared(author, Joined({"repeat: ", detail}))) return;
  if (step.Watched(repeat.mode, author, "repeat", detail)) return;
  step.GuardCatch(author, LogEvent::RepeatCatch, detail, repeat.minutes, "repeating",
                  TimedEnds::Lift::Repeat);
}

// The repeat guard (docs/BEHAVIOUR.md, "The repeat guard"); the trusted
// members' commands stand between its commands and its catch.
constexpr StepRow kCommandRows[] = {
    {"!repeat", TellRepeatGuard, "Tells whether the repeat guard is on, watching or off"},
    {"!repeat *", SetRepeatGuard,
     "Repeat guard: on, watch, off, or times, seconds and minutes (!repeat 3 30 10)"},
};

constexpr StepRow kCatchRows[] = {
    {"", CatchRepeater, ""},
};

}  // namespace

constexpr StepGroup kCommandSteps{kCommandRows, MakeKept<Kept>};
constexpr StepGroup kCatchSteps{kCatchRows, MakeKept<Kept>};

}  // namespace vornic::repeat
