#pragma once
// The capitals guard (docs/BEHAVIOUR.md, "The capitals guard"): off until
// the owner turns it on; a line of at least `letters` letters of which at
// least `percent` are capitals, one all-capitals word of up to
// kSparedCapitalsWord letters aside (a name, "USA"), is caught, and its
// member ignored for `minutes`. Its commands and its catch are the rows of
// caps::kSteps.
#include <optional>
#include <string>
#include <string_view>

#include "commands/step.h"
#include "state/settings_store.h"

namespace vornic {

struct CapsSettings {
  GuardMode mode = GuardMode::Off;
  int percent = 70;  // 50-100
  int letters = 10;  // 4-200
  int minutes = 10;  // 1-1440
  bool operator==(const CapsSettings&) const = default;
};

// The settings as stored under HKCU\Software\Vornic\Guard ("caps" is "on",
// "watch" or "off"; "capsPercent", "capsLetters" and "capsMinutes" decimal
// text).
CapsSettings ReadCapsSettings(SettingsStore& guard);
void WriteCapsSettings(SettingsStore& guard, const CapsSettings& settings);
// "P L" or "P L M" within the bounds: `settings` with those numbers, on (a
// guard that watches goes on watching). Nothing for any other text.
std::optional<CapsSettings> ParseCapsNumbers(std::string_view text, CapsSettings settings);

inline constexpr int kSparedCapitalsWord = 16;

// How a line's letters stand: of any script with letters, not bytes; a
// capital is a letter that lowers to another.
struct CapitalsCount {
  int letters = 0;   // the line's letters
  int counted = 0;   // those counted: the spared word's aside
  int capitals = 0;  // capitals among those counted
};
// `said` and `lowered`: the line's code points as said and lowered, one
// for one.
CapitalsCount CountCapitals(std::u32string_view said, std::u32string_view lowered);
// Whether `count` shouts by `settings`.
bool Shouts(const CapitalsCount& count, const CapsSettings& settings);

}  // namespace vornic

namespace vornic::caps {

// "!caps", "!caps *" and the catch, after the link guard.
extern const StepGroup kSteps;

}  // namespace vornic::caps
