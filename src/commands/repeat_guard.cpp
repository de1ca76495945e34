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

bool RepeatCounter::Count(const std::string& sender, const std::u32string& key, double readAt,
                          const RepeatSettings& settings) {
  if (recent_.size() > kPruneAbove) {
    std::erase_if(recent_, [&](const auto& entry) {
      return entry.second.empty() || readAt - entry.second.back().first > settings.seconds;
    });
  }
  auto& lines = recent_[sender];
  while (!lines.empty() && readAt - lines.front().first > settings.seconds) lines.pop_front();
  lines.emplace_back(readAt, key);
  const auto same = std::count_if(lines.begin(), lines.end(),
                                  [&](const auto& line) { return line.second == key; });
  if (same < settings.times) return false;
  lines.clear();
  return true;
}

bool PasteCounter::Count(const std::string& sender, const std::u32string& key, double readAt) {
  auto old = [&](const Said& said) { return readAt - said.at > kPasteSeconds; };
  if (recent_.size() > kPruneAbove) {
    for (auto entry = recent_.begin(); entry != recent_.end();) {
      std::erase_if(entry->second, old);
      entry = entry->second.empty() ? recent_.erase(entry) : std::next(entry);
    }
  }
  std::vector<Said>& said = recent_[key];
  std::erase_if(said, old);
  const auto his = std::find_if(said.begin(), said.end(),
                                [&](const Said& one) { return one.sender == sender; });
  if (his == said.end()) {
    said.push_back({sender, readAt, false});
  } else {
    his->at = readAt;
  }
  return said.size() >= kPasteMembers &&
         std::any_of(said.begin(), said.end(), [](const Said& one) { return !one.settled; });
}

std::vector<std::pair<std::string, bool>> PasteCounter::Senders(const std::u32string& key) const {
  std::vector<std::pair<std::string, bool>> senders;
  if (const auto said = recent_.find(key); said != recent_.end()) {
    for (const Said& one : said->second) senders.emplace_back(one.sender, one.settled);
  }
  return senders;
}

void PasteCounter::Settle(const std::u32string& key, const std::string& sender) {
  const auto said = recent_.find(key);
  if (said == recent_.end()) return;
  for (Said& one : said->second) {
    if (one.sender == sender) one.settled = true;
  }
}

}  // namespace vornic
