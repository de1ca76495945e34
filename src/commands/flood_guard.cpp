#include "commands/flood_guard.h"

#include <charconv>
#include <iterator>

#include "state/text.h"

namespace vornic {
namespace {

struct Bounds {
  const char* key;
  int FloodSettings::*field;
  int low, high;
};
constexpr Bounds kNumbers[] = {{"lines", &FloodSettings::lines, 2, 50},
                               {"seconds", &FloodSettings::seconds, 1, 600},
                               {"minutes", &FloodSettings::minutes, 1, 1440}};

// A whole number in [low, high] spelt in plain digits; nothing otherwise.
std::optional<int> NumberWithin(std::string_view text, int low, int high) {
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != text.npos)
    return std::nullopt;
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  if (value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

FloodSettings ReadFloodSettings(SettingsStore& guard) {
  FloodSettings settings;
  settings.on = guard.Read("flood") == "on";
  for (const Bounds& number : kNumbers) {
    if (auto value = NumberWithin(guard.Read(number.key), number.low, number.high)) {
      settings.*number.field = *value;
    }
  }
  return settings;
}

void WriteFloodSettings(SettingsStore& guard, const FloodSettings& settings) {
  guard.Write("flood", settings.on ? "on" : "off");
  for (const Bounds& number : kNumbers) {
    guard.Write(number.key, std::to_string(settings.*number.field));
  }
}

std::optional<FloodSettings> ParseFloodNumbers(std::string_view text, FloodSettings settings) {
  for (const Bounds& number : kNumbers) {
    text = TrimBlanks(text);
    const std::size_t end = text.find_first_of(" \t");
    const auto value = NumberWithin(text.substr(0, end), number.low, number.high);
    if (!value) return std::nullopt;
    settings.*number.field = *value;
    text = end == std::string_view::npos ? std::string_view() : text.substr(end);
  }
  if (!TrimBlanks(text).empty()) return std::nullopt;
  settings.on = true;
  return settings;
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
