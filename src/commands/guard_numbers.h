#pragma once
// The guards' settings, read, written and parsed here alone: a mode (the
// flood guard, the repeat guard, word-x inside lines) and, for a guard that
// counts, three numbers within their bounds, kept under
// HKCU\Software\Vornic\Guard ("on"/"watch"/"off" and decimal text). A value
// that is missing or out of its bounds reads as its default.
#include <charconv>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "state/guard_mode.h"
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

// A mode as the owner types it: "on", "off" or "watch" in any case, blanks
// around; nothing for any other text.
inline std::optional<GuardMode> ParseGuardMode(std::string_view typed) {
  const std::string wanted = LowerText(TrimBlanks(typed));
  for (const GuardMode mode : {GuardMode::Off, GuardMode::Watch, GuardMode::On}) {
    if (wanted == GuardModeWord(mode)) return mode;
  }
  return std::nullopt;
}

// A mode as stored: what the owner would type for it; anything else is off,
// so a guard is never turned on by a damaged value.
inline GuardMode ReadGuardMode(SettingsStore& guard, const char* key) {
  const std::string stored = guard.Read(key);
  if (stored == "on") return GuardMode::On;
  if (stored == "watch") return GuardMode::Watch;
  return GuardMode::Off;
}
inline void WriteGuardMode(SettingsStore& guard, const char* key, GuardMode mode) {
  guard.Write(key, std::string(GuardModeWord(mode)));
}

// `Settings` has `GuardMode mode` and the numbers' fields, with their
// defaults.
template <typename Settings>
Settings ReadGuardSettings(SettingsStore& guard, const char* onKey,
                           std::span<const GuardNumber<Settings>> numbers) {
  Settings settings;
  settings.mode = ReadGuardMode(guard, onKey);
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
  WriteGuardMode(guard, onKey, settings.mode);
  for (const GuardNumber<Settings>& number : numbers) {
    guard.Write(number.key, std::to_string(settings.*number.field));
  }
}

// The numbers in their order, blanks between (around too), each within its
// bounds: `settings` with them, on (a guard that is watching goes on
// watching: the owner is trying numbers). Nothing for any other text.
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
  // A switch of another kind (raid mode's) is left as it was.
  if constexpr (std::is_same_v<decltype(settings.mode), GuardMode>) {
    if (settings.mode == GuardMode::Off) settings.mode = GuardMode::On;
  }
  return settings;
}

}  // namespace vornic
