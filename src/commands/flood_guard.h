#pragma once
// The flood guard (docs/BEHAVIOUR.md, "The flood guard"): off until the
// owner turns it on; a member is caught when `lines` of his lines were read
// within `seconds`, and ignored for `minutes`. Its commands and its catch
// are the rows of flood::kSteps.
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "commands/step.h"
#include "state/settings_store.h"

namespace vornic {

struct FloodSettings {
  GuardMode mode = GuardMode::Off;
  int lines = 6;     // 2-50
  int seconds = 5;   // 1-600
  int minutes = 10;  // 1-1440
  bool operator==(const FloodSettings&) const = default;
};

// The settings as stored under HKCU\Software\Vornic\Guard ("flood" is "on"
// or "off"; "lines", "seconds" and "minutes" decimal text). A value that is
// missing or out of its bounds reads as its default.
FloodSettings ReadFloodSettings(SettingsStore& guard);
void WriteFloodSettings(SettingsStore& guard, const FloodSettings& settings);

// "N S M" (blanks between, around too) within the bounds: `settings` with
// those numbers, on. Nothing for any other text.
std::optional<FloodSettings> ParseFloodNumbers(std::string_view text, FloodSettings settings);

// Counts each member's lines by the time they were read.
class FloodCounter {
 public:
  // Notes a line `sender` said, read at `readAt` (monotonic seconds). True
  // when it is the `lines`-th of his lines read within `seconds`: a flood,
  // and his count starts afresh.
  bool Count(const std::string& sender, double readAt, const FloodSettings& settings);

 private:
  // Members counted at most; past it, those quiet for longer than the
  // window are forgotten.
  static constexpr std::size_t kPruneAbove = 512;
  std::unordered_map<std::string, std::deque<double>> recent_;
};

}  // namespace vornic

namespace vornic::flood {

// "!flood", "!flood *" and the catch, after "!pxfor".
extern const StepGroup kSteps;

}  // namespace vornic::flood
