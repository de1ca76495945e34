/*
 * Decides when a raid starts and ends and who counts as a newcomer, and loads and saves the
 * numbers behind those choices. Catches gather in recent_ until enough different members fall
 * within the window; then Start empties it, and later catches only push back the quiet time and
 * raise the count until End. Times are passed in by the caller, so all of them must come from one
 * clock.
 */
#include "commands/raid_watch.h"

#include <algorithm>

#include "commands/guard_numbers.h"
#include "state/text.h"

namespace vornic {
namespace {

constexpr GuardNumber<RaidSettings> kNumbers[] = {
    {"raidMembers", &RaidSettings::members, 2, 50},
    {"raidMinutes", &RaidSettings::minutes, 1, 60},
    {"raidQuiet", &RaidSettings::quiet, 1, 120},
    {"raidNewcomer", &RaidSettings::newcomer, 1, 120}};

}  // namespace

std::string_view RaidSwitchWord(RaidSwitch mode) {
  switch (mode) {
    case RaidSwitch::Off: return "off";
    case RaidSwitch::Auto: return "auto";
    case RaidSwitch::On: return "on";
  }
  // Reached only by a value outside the three enumerators.
  return "off";
}

std::optional<RaidSwitch> ParseRaidSwitch(std::string_view typed) {
  const std::string wanted = LowerText(TrimBlanks(typed));
  for (const RaidSwitch mode : {RaidSwitch::Off, RaidSwitch::Auto, RaidSwitch::On}) {
    if (wanted == RaidSwitchWord(mode)) return mode;
  }
  return std::nullopt;
}

RaidSettings ReadRaidSettings(SettingsStore& guard) {
  RaidSettings settings;
  for (const GuardNumber<RaidSettings>& number : kNumbers) {
    // A stored number that is not accepted leaves the default from RaidSettings in place, one
    // field at a time.
    if (auto value = NumberWithin(guard.Read(number.key), number.low, number.high)) {
      settings.*number.field = *value;
    }
  }
  // Anything but "auto" is off, so a damaged value never starts anything.
  settings.mode = guard.Read("raid") == "auto" ? RaidSwitch::Auto : RaidSwitch::Off;
  return settings;
}

void WriteRaidSettings(SettingsStore& guard, const RaidSettings& settings) {
  guard.Write("raid", settings.mode == RaidSwitch::Off ? "off" : "auto");
  for (const GuardNumber<RaidSettings>& number : kNumbers) {
    guard.Write(number.key, std::to_string(settings.*number.field));
  }
}

std::optional<RaidSettings> ParseRaidNumbers(std::string_view text, RaidSettings settings) {
  return ParseGuardNumbers<RaidSettings>(text, settings, kNumbers);
}

void RaidWatch::NoteLine(const std::string& name, double now) {
  if (!firstLine_) firstLine_ = now;
  // The sweep runs before this line is noted, so a sender it drops gets a fresh first time and may
  // be a newcomer again.
  if (now - sweptAt_ >= kSweepSeconds) {
    sweptAt_ = now;
    std::erase_if(seen_, [&](const auto& one) { return now - one.second.last >= kForgetSeconds; });
  }
  const auto [seen, added] = seen_.try_emplace(name, Seen{now, now});
  if (!added) seen->second.last = now;
}

bool RaidWatch::Newcomer(const std::string& name, double now) const {
  const double window = settings.newcomer * 60.0;
  if (!firstLine_) return false;
  const auto seen = seen_.find(name);
  // A name with no noted line counts as first seen right now.
  const double first = seen == seen_.end() ? now : seen->second.first;
  // With newcomer at 10 the window is 600 s: if the first line came at 0, a member first seen at
  // 300 is never a newcomer, while one first seen at 700 is until 1300.
  return first - *firstLine_ >= window && now - first < window;
}

bool RaidWatch::NoteCatch(const std::string& name, WindowHandle room, double now) {
  if (Active()) {
    lastCatch_ = now;
    ++catches_;
    return false;
  }
  if (settings.mode != RaidSwitch::Auto) return false;
  const double window = settings.minutes * 60.0;
  while (!recent_.empty() && now - recent_.front().at > window) recent_.pop_front();
  // A member caught again moves to the back with his new time, so he counts once and the oldest
  // stay in front. With 3 members in 2 minutes, A at 0, B at 50, A at 60 and C at 130 start a
  // raid.
  std::erase_if(recent_, [&](const Caught& one) { return one.name == name; });
  recent_.push_back({name, now});
  if (recent_.size() < static_cast<std::size_t>(settings.members)) return false;
  // Taken before Start, which empties recent_ and sets the count to zero; the catches that led to
  // the raid belong to its total.
  const int members = static_cast<int>(recent_.size());
  Start(room, now, false);
  catches_ = members;
  return true;
}

bool RaidWatch::QuietSince(double now) const {
  return Active() && !byHand_ && now - lastCatch_ >= settings.quiet * 60.0;
}

void RaidWatch::Start(WindowHandle room, double now, bool byHand) {
  since_ = now;
  // The start counts as a catch for the quiet time, so a raid without any still lasts its full
  // quiet minutes.
  lastCatch_ = now;
  catches_ = 0;
  byHand_ = byHand;
  room_ = room;
  recent_.clear();
}

RaidWatch::Ended RaidWatch::End(double now) {
  Ended ended{since_ ? now - *since_ : 0, catches_, room_};
  since_.reset();
  byHand_ = false;
  // A new raid has to gather its members afresh.
  recent_.clear();
  return ended;
}

}  // namespace vornic
