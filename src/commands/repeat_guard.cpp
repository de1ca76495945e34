#include "commands/repeat_guard.h"

#include <algorithm>
#include <iterator>

#include "commands/guard_commands.h"
#include "commands/guard_numbers.h"
#include "commands/word_matcher.h"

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

RepeatCounter::Counted RepeatCounter::Count(const std::string& sender, std::uint64_t key,
                                            bool longLine, double readAt,
                                            const RepeatSettings& settings) {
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
  // A second line of this key in the same read is no evidence: one member's
  // line break, shown as a line end, can make it look like a line of his
  // own again or of another member's (docs/BEHAVIOUR.md, "The repeat
  // guard"). Only lines of reads of their own count.
  if (std::any_of(said.begin(), said.end(), [&](const Said& one) { return one.at == readAt; })) {
    return {};
  }
  const bool settled = std::any_of(said.begin(), said.end(), [&](const Said& one) {
    return one.sender == sender && one.settled;
  });
  said.push_back({sender, readAt, true, settled});

  Counted counted;
  const auto same = std::count_if(said.begin(), said.end(), [&](const Said& one) {
    return one.sender == sender && one.counted && readAt - one.at <= settings.seconds;
  });
  if (same >= settings.times) {
    counted.repeated = true;
    for (Said& one : said) {
      if (one.sender == sender) one.counted = false;
    }
  }
  if (longLine) {
    // Members within the paste's window, each once (his first line there
    // counts him), and whether one of them is not settled: a line or two a
    // key, so no buffer is made for it.
    std::size_t members = 0;
    bool unsettled = false;
    for (auto one = said.begin(); one != said.end(); ++one) {
      if (readAt - one->at > kPasteSeconds) continue;
      const bool before = std::any_of(said.begin(), one, [&](const Said& earlier) {
        return earlier.sender == one->sender && readAt - earlier.at <= kPasteSeconds;
      });
      if (before) continue;
      ++members;
      unsettled = unsettled || !one->settled;
    }
    counted.pasted = members >= kPasteMembers && unsettled;
  }
  return counted;
}

std::vector<std::pair<std::string, bool>> RepeatCounter::Senders(std::uint64_t key,
                                                                 double readAt) const {
  std::vector<std::pair<std::string, bool>> senders;
  const auto said = recent_.find(key);
  if (said == recent_.end()) return senders;
  for (const Said& one : said->second) {
    if (readAt - one.at > kPasteSeconds) continue;
    const auto his = std::find_if(senders.begin(), senders.end(),
                                  [&](const auto& known) { return known.first == one.sender; });
    if (his == senders.end()) {
      senders.emplace_back(one.sender, one.settled);
    } else {
      his->second = his->second || one.settled;
    }
  }
  return senders;
}

void RepeatCounter::Settle(std::uint64_t key, const std::string& sender) {
  const auto said = recent_.find(key);
  if (said == recent_.end()) return;
  for (Said& one : said->second) {
    if (one.sender == sender) one.settled = true;
  }
}

}  // namespace vornic

namespace vornic::repeat {
namespace {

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
  if (!repeat.on || line.said.burst) return;
  const std::string& sender = line.said.sender;
  if (step.Timed().IsLifting(sender)) return;  // a guard's ignore of his still lasts
  const WordMatcher::SameLineKey same = WordMatcher::SameLineKeyOf(line.loweredPoints);
  if (same.letters < kRepeatLetters) return;
  const std::uint64_t key = same.hash;
  const auto [repeated, pasted] = repeats.Count(sender, key, same.letters >= kPasteLetters,
                                                line.said.readAt, repeat);
  if (!repeated && !pasted) return;
  // The owner's lines never lead to a catch, nor count toward a paste; and
  // while no one welcome window names him, nobody is caught. Asked only now.
  const std::string owner = step.Host().OwnerScreenName();
  if (owner.empty()) return;
  if (pasted) {
    std::vector<std::string> unsettled;
    std::size_t members = 0;
    for (const auto& [name, settled] : repeats.Senders(key, line.said.readAt)) {
      if (name == owner) {
        repeats.Settle(key, name);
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
        repeats.Settle(key, name);
        if (step.Spared(name, Joined({"paste: ", detail}))) continue;
        step.GuardCatch(name, LogEvent::PasteCatch, detail, repeat.minutes, "pasting",
                        TimedEnds::Lift::Repeat);
      }
    }
  }
  if (!repeated || sender == owner) return;
  const std::string detail = Joined({std::to_string(repeat.times), " times in ",
                                     std::to_string(repeat.seconds), " s"});
  if (step.Spared(sender, Joined({"repeat: ", detail}))) return;
  step.GuardCatch(sender, LogEvent::RepeatCatch, detail, repeat.minutes, "repeating",
                  TimedEnds::Lift::Repeat);
}

// The repeat guard (docs/BEHAVIOUR.md, "The repeat guard"); the trusted
// members' commands stand between its commands and its catch.
constexpr StepRow kCommandRows[] = {
    {"!repeat", TellRepeatGuard, "Tells whether the repeat guard is on"},
    {"!repeat *", SetRepeatGuard,
     "Repeat guard: on, off, or times, seconds and minutes (!repeat 3 30 10)"},
};

constexpr StepRow kCatchRows[] = {
    {"", CatchRepeater, ""},
};

}  // namespace

constexpr StepGroup kCommandSteps{kCommandRows, MakeKept<Kept>};
constexpr StepGroup kCatchSteps{kCatchRows, MakeKept<Kept>};

}  // namespace vornic::repeat
