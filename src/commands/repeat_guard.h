#pragma once
// The repeat guard (docs/BEHAVIOUR.md, "The repeat guard"): off until the
// owner turns it on; a member who says the same line `times` times within
// `seconds`, or the same long line said by several members at once (a
// paste), is ignored for `minutes`. "The same" is as word-x's words rule
// reads a line (WordMatcher::SameLineKeyOf), kept as its hash. Its commands
// and its catch are the rows of repeat::kCommandSteps and
// repeat::kCatchSteps.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "commands/step.h"
#include "state/settings_store.h"

namespace vornic {

struct RepeatSettings {
  GuardMode mode = GuardMode::Off;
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

// Who said each line lately, by the line's key: one lookup a line serves
// both a member repeating himself and several members pasting. A line
// counts toward a repeat of the member whose text it may be (ChatLine's
// CountsAgainst); toward a paste it shows its name, but only a member with
// a line of his own among them is caught (docs/BEHAVIOUR.md, "Whose line it
// is").
class RepeatCounter {
 public:
  struct Counted {
    // The `times`-th line counting against `author` with this key within
    // `seconds`: he repeats, and his count of it starts afresh.
    bool repeated = false;
    // kPasteMembers names or more showed it within kPasteSeconds, and one
    // of them said it in a line of his own and is not settled yet: the
    // caller looks at them (Senders).
    bool pasted = false;
  };
  struct Line {
    const std::string& shown;   // the name the room shows it under
    const std::string& author;  // the member it counts against
    bool own;                   // his own beyond doubt
  };
  // Notes a line of `key`, read at `readAt` (monotonic seconds). A line of
  // fewer than kPasteLetters letters is no paste (`longLine` false).
  Counted Count(const Line& line, std::uint64_t key, bool longLine, double readAt,
                const RepeatSettings& settings);
  struct Sender {
    std::string name;
    bool settled = false;
    bool ownLine = false;  // said it in a line of his own
  };
  // Who showed `key` within kPasteSeconds, each once, in the order they
  // first did.
  std::vector<Sender> Senders(std::uint64_t key, double readAt) const;
  // Whether a name other than `shown` showed `key` within the counter's
  // window: with a newcomer's line in raid mode, his first paste
  // (docs/BEHAVIOUR.md, "Raid mode"). Asked only then.
  bool SaidByOthers(std::uint64_t key, const std::string& shown) const;
  // `sender` has been dealt with for the paste of `key` (caught, spared,
  // held, or the owner): he is not looked at again while it lasts.
  void Settle(std::uint64_t key, const std::string& sender);

 private:
  struct Said {
    std::string shown;
    std::string author;
    bool own;
    double at;
    bool counted;  // toward a repeat: false once a repeat catch used it
    bool settled;  // for a paste
  };
  // Keys kept at most; past it, those said only before the window are
  // forgotten.
  static constexpr std::size_t kPruneAbove = 512;
  std::unordered_map<std::uint64_t, std::vector<Said>> recent_;
};

}  // namespace vornic

namespace vornic::repeat {

// "!repeat" and "!repeat *", after word-x inside lines.
extern const StepGroup kCommandSteps;
// The catch, after the trusted members' commands.
extern const StepGroup kCatchSteps;

}  // namespace vornic::repeat
