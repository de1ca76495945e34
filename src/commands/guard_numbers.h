#pragma once
// The settings of a guard that counts (the flood guard, the repeat guard):
// on or off, and three numbers within their bounds, kept under
// HKCU\Software\Vornic\Guard ("on"/"off" and decimal text). A value that is
// missing or out of its bounds reads as its default.
#include <charconv>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "state/settings_store.h"
#include "state/text.h"

namespace vornic {

template <typename Settings>
struct GuardNumber {
  const char* key;
  int Settings::*field;
  int low, high;
};

// A whole number in [low, high] spelt in plain digits; nothing otherwise.
inline std::optional<int> NumberWithin(std::string_view text, int low, int high) {
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != text.npos)
    return std::nullopt;
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  if (value < low || value > high) return std::nullopt;
  return value;
}

// `Settings` has `bool on` and the numbers' fields, with their defaults.
template <typename Settings>
Settings ReadGuardSettings(SettingsStore& guard, const char* onKey,
                           std::span<const GuardNumber<Settings>> numbers) {
  Settings settings;
  settings.on = guard.Read(onKey) == "on";
  for (const GuardNumber<Settings>& number : numbers) {
    if (auto value = NumberWithin(guard.Read(number.key), number.low, number.high)) {
      settings.*number.field = *value;
    }
  }
  return settings;
}

template <typename Settings>
void WriteGuardSettings(SettingsStore& guard, const char* onKey,
                        std::span<const GuardNumber<Settings>> numbers, const Settings& settings) {
  guard.Write(onKey, settings.on ? "on" : "off");
  for (const GuardNumber<Settings>& number : numbers) {
    guard.Write(number.key, std::to_string(settings.*number.field));
  }
}

// The numbers in their order, blanks between (around too), each within its
// bounds: `settings` with them, on. Nothing for any other text.
template <typename Settings>
std::optional<Settings> ParseGuardNumbers(std::string_view text, Settings settings,
                                          std::span<const GuardNumber<Settings>> numbers) {
  for (const GuardNumber<Settings>& number : numbers) {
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

}  // namespace vornic
