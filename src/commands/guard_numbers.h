#pragma once
// The guards' settings, read, written and parsed here alone: a switch (the
// flood guard, the repeat guard, word-x inside lines) and, for a guard that
// counts, three numbers within their bounds, kept under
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

// A switch as the owner types it: "on" or "off" in any case, blanks
// around; nothing for any other text.
inline std::optional<bool> ParseSwitch(std::string_view typed) {
  const std::string wanted = LowerText(TrimBlanks(typed));
  if (wanted == "on") return true;
  if (wanted == "off") return false;
  return std::nullopt;
}

// A switch as stored: on only when its value is "on".
inline bool ReadGuardSwitch(SettingsStore& guard, const char* key) {
  return guard.Read(key) == "on";
}
inline void WriteGuardSwitch(SettingsStore& guard, const char* key, bool on) {
  guard.Write(key, on ? "on" : "off");
}

// `Settings` has `bool on` and the numbers' fields, with their defaults.
template <typename Settings>
Settings ReadGuardSettings(SettingsStore& guard, const char* onKey,
                           std::span<const GuardNumber<Settings>> numbers) {
  Settings settings;
  settings.on = ReadGuardSwitch(guard, onKey);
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
  WriteGuardSwitch(guard, onKey, settings.on);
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
