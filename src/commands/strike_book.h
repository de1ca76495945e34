#pragma once
// Strikes (docs/BEHAVIOUR.md, "Strikes"): while the owner has them on, a
// guard's catch gives the member a strike instead of going straight to an
// ignore, and the strike he holds then decides what is done: a warning, an
// ignore for the guard's minutes, one `longTimes` as long, permi-x for
// `permiHours`. One strike fades every `fadeHours` without a catch.
//
// A member's strikes are kept as the minute his last one fades, beside the
// lists in "strikes.txt" (a TimedNamesFile): he holds as many strikes as
// fade periods are left until then, so one number says both how many he has
// and when the next goes, and a member past it is forgotten.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "commands/guard_numbers.h"
#include "state/settings_store.h"
#include "state/timed_names.h"

namespace vornic {

struct StrikeSettings {
  GuardMode mode = GuardMode::Off;
  int longTimes = 6;    // 2-50: the third strike's ignore, times the guard's minutes
  int permiHours = 24;  // 1-720: the fourth strike's permi-x entry
  int fadeHours = 24;   // 1-720: one strike fades after this without a catch
  bool operator==(const StrikeSettings&) const = default;
};

// Under HKCU\Software\Vornic\Guard: "strikes" ("on", "watch", "off"),
// "strikeLongTimes", "strikePermiHours", "strikeFadeHours".
StrikeSettings ReadStrikeSettings(SettingsStore& guard);
void WriteStrikeSettings(SettingsStore& guard, const StrikeSettings& settings);
std::optional<StrikeSettings> ParseStrikeNumbers(std::string_view text, StrikeSettings settings);

// The rungs: the strike a catch gives decides the rung; past the last, the
// last again.
enum class Rung { Warning = 1, Ignore = 2, LongIgnore = 3, PermiX = 4 };
inline constexpr int kLastRung = 4;
// The strikes a member may hold before the last rung: "1 of 3".
inline constexpr int kStrikesBeforePermi = kLastRung - 1;
// A member is warned at most once within this (docs/BEHAVIOUR.md, "Strikes").
inline constexpr double kWarningSeconds = 60;

class StrikeBook {
 public:
  // `file` ("strikes.txt"), or none: strikes are kept only while Vornic
  // runs. Read on first use, so that a room without catches never reads it.
  explicit StrikeBook(TimedNamesFile* file, StrikeSettings settings)
      : settings(settings), file_(file) {}

  StrikeSettings settings;

  // The strikes `name` holds at minute `now` (ignoring case and blanks).
  int Count(const std::string& name, std::int64_t now);
  // The minute his next strike fades; none without strikes.
  std::optional<std::int64_t> NextFade(const std::string& name, std::int64_t now);

  struct Given {
    int strike = 0;                      // the one he holds now
    std::optional<std::int64_t> before;  // his last fade before it, for "!undo"
  };
  // One strike more for `name` at minute `now`, and at least `atLeast`; his
  // strikes fade from now on. Members whose strikes all faded are forgotten.
  Given Give(const std::string& name, std::int64_t now, int atLeast);
  // "!undo": his strikes as they were before a Give (`before` none: none).
  void PutBack(const std::string& name, std::optional<std::int64_t> before);

  // One strike a line: whether `name` was struck after `readAt` (the
  // monotonic time the line was read), as one ignore is one catch.
  bool StruckSince(const std::string& name, double readAt) const;
  void NoteStruck(const std::string& name, double now);
  // Whether he was warned within kWarningSeconds of `now`.
  bool WarnedWithin(const std::string& name, double now) const;
  void NoteWarned(const std::string& name, double now);

 private:
  void Load();
  // The stored name that is `name`, or "".
  std::string Stored(const std::string& name);
  std::int64_t FadeMinutes() const { return std::int64_t{settings.fadeHours} * 60; }
  // Keeps the monotonic notes bounded: past kNotesKept, those older than
  // kWarningSeconds go.
  static void Prune(std::unordered_map<std::string, double>& notes, double now);
  static constexpr std::size_t kNotesKept = 256;

  TimedNamesFile* file_;
  TimedNames memory_;  // without a file
  bool loaded_ = false;
  std::unordered_map<std::string, double> struckAt_;  // by ScreenNameKey
  std::unordered_map<std::string, double> warnedAt_;
};

}  // namespace vornic
