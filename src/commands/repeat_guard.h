#pragma once
// The repeat guard (docs/BEHAVIOUR.md, "The repeat guard"): off until the
// owner turns it on; a member who says the same line `times` times within
// `seconds`, or the same long line said by several members at once (a
// paste), is ignored for `minutes`. "The same" is as word-x's words rule
// reads a line (WordMatcher::SameLineKey).
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "state/settings_store.h"

namespace vornic {

struct RepeatSettings {
  bool on = false;
  int times = 3;     // 2-20
  int seconds = 30;  // 5-600
  int minutes = 10;  // 1-1440
  bool operator==(const RepeatSettings&) const = default;
};

// The settings as stored under HKCU\Software\Vornic\Guard ("repeat" is "on"
// or "off"; "repeatTimes", "repeatSeconds" and "repeatMinutes" decimal
// text). A value that is missing or out of its bounds reads as its default.
RepeatSettings ReadRepeatSettings(SettingsStore& guard);
void WriteRepeatSettings(SettingsStore& guard, const RepeatSettings& settings);
// "N S M" within the bounds: `settings` with those numbers, on. Nothing for
// any other text.
std::optional<RepeatSettings> ParseRepeatNumbers(std::string_view text, RepeatSettings settings);

// Lines shorter than this (in the key's letters) never count: "lol", "hi".
inline constexpr std::size_t kRepeatLetters = 4;
// A paste: the same line of at least kPasteLetters letters from
// kPasteMembers members within kPasteSeconds.
inline constexpr std::size_t kPasteLetters = 20;
inline constexpr std::size_t kPasteMembers = 3;
inline constexpr double kPasteSeconds = 12;

// One member saying the same again: each member's recent lines by the time
// they were read.
class RepeatCounter {
 public:
  // Notes `sender`'s line `key`, read at `readAt` (monotonic seconds). True
  // when it is the `times`-th line of his with that key within `seconds`:
  // he repeats, and his count starts afresh.
  bool Count(const std::string& sender, const std::u32string& key, double readAt,
             const RepeatSettings& settings);

 private:
  // Members counted at most; past it, those quiet for longer than the
  // window are forgotten.
  static constexpr std::size_t kPruneAbove = 512;
  std::unordered_map<std::string, std::deque<std::pair<double, std::u32string>>> recent_;
};

// Several members saying one long line: who said each line lately.
class PasteCounter {
 public:
  // Notes `sender`'s line `key` read at `readAt` (monotonic seconds); true
  // when kPasteMembers members or more said it within kPasteSeconds and
  // one of them is not settled yet, so that the caller looks at them.
  bool Count(const std::string& sender, const std::u32string& key, double readAt);
  // Who said `key` within kPasteSeconds, in the order they first did, and
  // whether each is settled.
  std::vector<std::pair<std::string, bool>> Senders(const std::u32string& key) const;
  // `sender` has been dealt with for `key` (caught, spared, held, or the
  // owner): he is not looked at again while the paste lasts.
  void Settle(const std::u32string& key, const std::string& sender);

 private:
  struct Said {
    std::string sender;
    double at;
    bool settled;
  };
  // Lines kept at most; past it, those older than the window are forgotten.
  static constexpr std::size_t kPruneAbove = 512;
  std::unordered_map<std::u32string, std::vector<Said>> recent_;
};

}  // namespace vornic
