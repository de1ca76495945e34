#pragma once
// The decimal text counters ("word", "permi", "ignore") and the load count.
#include <string>
#include <string_view>

#include "state/program_state.h"
#include "state/settings_store.h"

namespace vornic {

// The text plus one, in decimal without leading zeros, of any length. Text
// that is not a number counts by its leading digits after leading blanks,
// or as 0 when there are none: "12x" -> "13", "abc" -> "1", "-5" -> "1".
std::string IncrementDecimalText(std::string_view text);

// Raises the counter by one and stores the new text under its key at once.
void IncrementCounter(Counter& counter, SettingsStore& settings);

}  // namespace vornic
