#include "commands/repeat_guard.h"

#include <algorithm>
#include <iterator>

#include "commands/guard_numbers.h"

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
