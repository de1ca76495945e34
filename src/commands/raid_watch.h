#pragma once
// Raid mode (docs/BEHAVIOUR.md, "Raid mode"): while the owner has it on
// auto, `members` members caught by the guards within `minutes` start it;
// while it lasts every guard that is on acts at once, without the strikes'
// warning, a newcomer is caught on a first paste or a first repeat, and the
// repeat guard's shortest lines are halved. An automatic raid ends after
// `quiet` minutes without a catch; "!raid on" holds one until "!raid off".
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "host/chat_line.h"
#include "state/settings_store.h"

namespace vornic {

enum class RaidSwitch { Off, Auto, On };
std::string_view RaidSwitchWord(RaidSwitch mode);
std::optional<RaidSwitch> ParseRaidSwitch(std::string_view typed);

struct RaidSettings {
  RaidSwitch mode = RaidSwitch::Off;
  int members = 3;    // 2-50, caught within
  int minutes = 2;    // 1-60, start a raid
  int quiet = 5;      // 1-120 minutes without a catch end it
  int newcomer = 10;  // 1-120: a member first seen less than this many minutes ago
  bool operator==(const RaidSettings&) const = default;
};

// Under HKCU\Software\Vornic\Guard: "raid" ("auto" or "off": a raid held
// by hand lasts while Vornic runs), "raidMembers", "raidMinutes",
// "raidQuiet", "raidNewcomer".
RaidSettings ReadRaidSettings(SettingsStore& guard);
void WriteRaidSettings(SettingsStore& guard, const RaidSettings& settings);
// "N M Q C" within the bounds; nothing for any other text.
std::optional<RaidSettings> ParseRaidNumbers(std::string_view text, RaidSettings settings);

class RaidWatch {
 public:
  explicit RaidWatch(RaidSettings settings) : settings(settings) {}

  RaidSettings settings;

  bool Active() const { return since_.has_value(); }
  // A line of `name` at `now` (monotonic seconds): his first line is noted,
  // also while the switch is off, so that a raid started by hand knows the
  // newcomers.
  void NoteLine(const std::string& name, double now);
  // Whether `name` is a newcomer at `now`: his first line came less than
  // `newcomer` minutes ago. Members first seen within that time of the
  // first line Vornic read are none: nobody can tell them from regulars.
  bool Newcomer(const std::string& name, double now) const;
  // A guard caught `name` in `room` at `now`. True when this starts a raid
  // (the switch on auto, `members` members within `minutes`).
  bool NoteCatch(const std::string& name, WindowHandle room, double now);
  // An automatic raid with no catch for `quiet` minutes ends at `now`.
  bool QuietSince(double now) const;

  struct Ended {
    double seconds = 0;  // how long it lasted
    int catches = 0;
    WindowHandle room = kFrontRoom;
  };
  void Start(WindowHandle room, double now, bool byHand);
  Ended End(double now);
  bool ByHand() const { return byHand_; }
  // A raid by hand holds until the owner ends it; else it ends when quiet.
  void HoldByHand(bool held) { byHand_ = held; }
  WindowHandle Room() const { return room_; }

 private:
  struct Seen {
    double first, last;
  };
  // Members not seen for a day are forgotten, looked at once an hour.
  static constexpr double kForgetSeconds = 24 * 60 * 60;
  static constexpr double kSweepSeconds = 60 * 60;
  std::unordered_map<std::string, Seen> seen_;
  std::optional<double> firstLine_;
  double sweptAt_ = 0;
  struct Caught {
    std::string name;
    double at;
  };
  std::deque<Caught> recent_;  // within `minutes`, oldest first
  std::optional<double> since_;
  double lastCatch_ = 0;
  int catches_ = 0;
  bool byHand_ = false;
  WindowHandle room_ = kFrontRoom;
};

}  // namespace vornic
