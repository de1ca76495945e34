#pragma once
// The mention guard (docs/BEHAVIOUR.md, "The mention guard"): off until the
// owner turns it on; a line naming `names` or more members of the room, as
// Vornic has seen them speak there, is caught, and its member ignored for
// `minutes`. Names compare as the client compares them: case and blanks
// aside ("kayowner" names "Kay Owner"). Its commands and its catch are the
// rows of mentions::kSteps.
#include <bitset>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "commands/step.h"
#include "state/settings_store.h"

namespace vornic {

struct MentionSettings {
  GuardMode mode = GuardMode::Off;
  int names = 5;     // 2-50
  int minutes = 10;  // 1-1440
  bool operator==(const MentionSettings&) const = default;
};

// The settings as stored under HKCU\Software\Vornic\Guard ("mentions" is
// "on", "watch" or "off"; "mentionNames" and "mentionMinutes" decimal text).
MentionSettings ReadMentionSettings(SettingsStore& guard);
void WriteMentionSettings(SettingsStore& guard, const MentionSettings& settings);
// "N" or "N M" within the bounds: `settings` with those numbers, on (a guard
// that watches goes on watching). Nothing for any other text.
std::optional<MentionSettings> ParseMentionNumbers(std::string_view text,
                                                   MentionSettings settings);

// A screen name as the client compares it: lowered, without any blank.
std::string MentionKey(std::string_view name);

// The members of one room as seen speaking there, by MentionKey.
class RoomNames {
 public:
  // `name` spoke, at `at` (monotonic seconds).
  void Saw(const std::string& name, double at);
  // How many members, other than `speaker`, the lowered line names: a
  // name is one word or several in a row, read without the blanks between
  // ("kay owner", "kayowner"); a name inside a word ("bobby" for "Bob") is
  // none. Each member counts once.
  std::size_t Named(std::u32string_view lowered, const std::string& speaker) const;

 private:
  // Names kept at most; past it, those not seen for an hour are forgotten.
  static constexpr std::size_t kPruneAbove = 512;
  static constexpr double kForgetAfter = 3600;
  std::size_t pruneAbove_ = kPruneAbove;
  std::unordered_map<std::string, double> seen_;
  // The first two bytes of every name kept: a line's words are looked up
  // only where they start as a name does, so most lines cost no look-up.
  std::bitset<1 << 16> starts_;
};

}  // namespace vornic

namespace vornic::mentions {

// "!mentions", "!mentions *" and the catch, after the capitals guard.
extern const StepGroup kSteps;

}  // namespace vornic::mentions
