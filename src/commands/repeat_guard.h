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

// The defaults of `letters` and `pasteLetters` were measured on a day of
// ordinary room talk with raids in it (docs/BEHAVIOUR.md, "The repeat
// guard's numbers"): the least that spare every regular.
struct RepeatSettings {
  GuardMode mode = GuardMode::Off;
  int times = 3;     // 2-20
  int seconds = 30;  // 5-600
  int minutes = 10;  // 1-1440
  // A line counts toward a repeat only from this many letters (the key's,
  // a letter in a row once): laughter, greetings and short answers never.
  int letters = 12;  // 4-200
  // A line counts toward a paste only from this many letters; kept under
  // the Guard key, not typed in the room.
  int pasteLetters = 32;  // 4-200
  bool operator==(const RepeatSettings&) const = default;
};

// The settings as stored under HKCU\Software\Vornic\Guard ("repeat" is "on",
// "watch" or "off"; "repeatTimes", "repeatSeconds", "repeatMinutes",
// "repeatLetters" and "repeatPasteLetters" decimal text). A value that is
// missing (settings stored before it was) or out of its bounds reads as its
// default.
RepeatSettings ReadRepeatSettings(SettingsStore& guard);
void WriteRepeatSettings(SettingsStore& guard, const RepeatSettings& settings);
// "N S M" or "N S M L" within the bounds: `settings` with those numbers
// (the letters kept when left out), on. Nothing for any other text.
std::optional<RepeatSettings> ParseRepeatNumbers(std::string_view text, RepeatSettings settings);

// No setting goes below this (in the key's letters): "lol", "hi".
inline constexpr std::size_t kRepeatLetters = 4;
// A paste: the same line of at least `pasteLetters` letters from
// kPasteMembers members within kPasteSeconds.
inline constexpr std::size_t kPasteMembers = 3;
inline constexpr double kPasteSeconds = 12;
// Lines said within this many seconds after a question of the owner's are
// answers to it: no paste, however many give the same one.
inline constexpr double kAnswerSeconds = 15;
// A member whose first line Vornic read is a newcomer; one not seen for
// this long is forgotten, and is a newcomer again.
inline constexpr double kForgetSeenSeconds = 24 * 60 * 60;

// Who said each line lately, by the line's key: one lookup a line serves
// both a member repeating himself and several members pasting. A line
// counts toward a repeat of the member whose text it may be (ChatLine's
// CountsAgainst); toward a paste it shows its name, but only a member with
// a line of his own among them is caught (docs/BEHAVIOUR.md, "Whose line it
// is"). A member's line said again after a newcomer's first line (one that
// is not this line) is a greeting to him: it counts afresh.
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
  // Notes a line of `key`, read at `readAt` (monotonic seconds). A line too
  // short for a repeat is only noted as a newcomer's (`counts` false); one
  // that is no paste (too short, an answer) has `longLine` false.
  Counted Count(const Line& line, std::uint64_t key, bool counts, bool longLine, double readAt,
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
    std::uint64_t newcomers;  // newcomers' first lines read before it, it too
    bool newcomersFirst;      // the first line of a newcomer
  };
  // True when `shown` said no line that Vornic read lately.
  bool Newcomer(const std::string& shown, double readAt);
  // Keys kept at most; past it, those said only before the window are
  // forgotten.
  static constexpr std::size_t kPruneAbove = 512;
  std::unordered_map<std::uint64_t, std::vector<Said>> recent_;
  // Each name's last line read, and the newcomers' first lines so far.
  std::unordered_map<std::string, double> seen_;
  std::uint64_t newcomers_ = 0;
};

}  // namespace vornic

namespace vornic::repeat {

// "!repeat" and "!repeat *", after word-x inside lines.
extern const StepGroup kCommandSteps;
// The catch, after the trusted members' commands.
extern const StepGroup kCatchSteps;

}  // namespace vornic::repeat
