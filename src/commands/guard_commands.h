#pragma once
// What a guard that counts (the flood guard, the repeat guard) answers to
// its two commands, "!flood" and "!flood *" say: whether it is on, watching
// or off, with its numbers; and on, watch, off, or its numbers in their
// order, stored at once.
#include <optional>
#include <string>
#include <string_view>

#include "commands/guard_numbers.h"
#include "commands/step.h"
#include "state/settings_store.h"
#include "state/text.h"

namespace vornic {

template <typename Settings>
struct CountingGuard {
  std::string_view title;  // "Flood guard"
  std::string_view usage;  // the answer to a text that is neither
  std::string (*numbers)(const Settings& settings);
  void (*write)(SettingsStore& guard, const Settings& settings);
  std::optional<Settings> (*parse)(std::string_view text, Settings settings);
};

// "[ 6 ] lines in [ 10 ] s, ignored for [ 10 ] min".
inline std::string GuardNumbersText(std::string_view counted, int count, int seconds,
                                    int minutes) {
  return Joined({"[ ", std::to_string(count), " ] ", counted, " in [ ", std::to_string(seconds),
                 " ] s, ignored for [ ", std::to_string(minutes), " ] min"});
}

// "Flood guard is [ watch ]: [ 6 ] lines in [ 10 ] s, ignored for [ 10 ] min",
// after "is" or "is now"; "Flood guard is [ off ]".
template <typename Settings>
std::string GuardStateText(const CountingGuard<Settings>& guard, const Settings& settings,
                           std::string_view is) {
  const std::string mode = Joined({guard.title, " ", is, " [ ", GuardModeWord(settings.mode), " ]"});
  return settings.mode == GuardMode::Off ? mode : Joined({mode, ": ", guard.numbers(settings)});
}

template <typename Settings>
void TellGuard(Step& step, const CountingGuard<Settings>& guard, const Settings& settings) {
  step.Post(GuardStateText(guard, settings, "is"));
}

template <typename Settings>
void SetGuard(Step& step, const CountingGuard<Settings>& guard, Settings& settings,
              const std::string& argument) {
  // A trailing blank alone is the switch alone: it tells (docs/BEHAVIOUR.md,
  // "A trailing blank").
  if (TrimBlanks(argument).empty()) {
    TellGuard(step, guard, settings);
    return;
  }
  const std::string wanted = LowerText(TrimBlanks(argument));
  if (const std::optional<GuardMode> mode = ParseGuardMode(wanted)) {
    settings.mode = *mode;
    guard.write(step.GuardSettings(), settings);
    step.Post(GuardStateText(guard, settings, "is now"));
    return;
  }
  const std::optional<Settings> set = guard.parse(wanted, settings);
  if (!set) {
    step.Post(guard.usage);
    return;
  }
  settings = *set;
  guard.write(step.GuardSettings(), settings);
  step.Post(Joined({guard.title, " set to ", guard.numbers(settings)}));
}

}  // namespace vornic
