#include "commands/flood_guard.h"

#include "commands/guard_numbers.h"

namespace vornic {
namespace {

constexpr GuardNumber<FloodSettings> kNumbers[] = {
    {"lines", &FloodSettings::lines, 2, 50},
    {"seconds", &FloodSettings::seconds, 1, 600},
    {"minutes", &FloodSettings::minutes, 1, 1440}};

}  // namespace

FloodSettings ReadFloodSettings(SettingsStore& guard) {
  return ReadGuardSettings<FloodSettings>(guard, "flood", kNumbers);
}

void WriteFloodSettings(SettingsStore& guard, const FloodSettings& settings) {
  WriteGuardSettings<FloodSettings>(guard, "flood", kNumbers, settings);
}

std::optional<FloodSettings> ParseFloodNumbers(std::string_view text, FloodSettings settings) {
  return ParseGuardNumbers<FloodSettings>(text, settings, kNumbers);
}

bool FloodCounter::Count(const std::string& sender, double readAt,
                         const FloodSettings& settings) {
  if (recent_.size() > kPruneAbove) {
    std::erase_if(recent_, [&](const auto& entry) {
      return entry.second.empty() || readAt - entry.second.back() > settings.seconds;
    });
  }
  std::deque<double>& times = recent_[sender];
  times.push_back(readAt);
  while (readAt - times.front() > settings.seconds) times.pop_front();
  if (times.size() < static_cast<std::size_t>(settings.lines)) return false;
  times.clear();
  return true;
}

}  // namespace vornic
