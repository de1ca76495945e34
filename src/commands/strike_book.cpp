/*
 * Keeps each member's strikes as a single end minute and gets the count by dividing the time left
 * by the fade period. Giving a strike reads the old end and writes a later one; undoing it writes
 * the old one back. The entries are in the file's list when there is a file, else in memory, and
 * are reached through a lookup that loads the file on first use. The notes of who was struck or
 * warned hold monotonic seconds instead of calendar minutes, so the two kinds of `now` must not be
 * mixed.
 */
#include "commands/strike_book.h"

#include <algorithm>

#include "host/room_list_pick.h"

namespace vornic {
namespace {

// Reading, writing and parsing share this table, so a key or a limit changed here changes for all
// three.
constexpr GuardNumber<StrikeSettings> kNumbers[] = {
    {"strikeLongTimes", &StrikeSettings::longTimes, 2, 50},
    {"strikePermiHours", &StrikeSettings::permiHours, 1, 720},
    {"strikeFadeHours", &StrikeSettings::fadeHours, 1, 720}};

}  // namespace

StrikeSettings ReadStrikeSettings(SettingsStore& guard) {
  return ReadGuardSettings<StrikeSettings>(guard, "strikes", kNumbers);
}

void WriteStrikeSettings(SettingsStore& guard, const StrikeSettings& settings) {
  WriteGuardSettings<StrikeSettings>(guard, "strikes", kNumbers, settings);
}

// `settings` comes by value: the caller's own stay as they are until it assigns the result.
std::optional<StrikeSettings> ParseStrikeNumbers(std::string_view text, StrikeSettings settings) {
  return ParseGuardNumbers<StrikeSettings>(text, settings, kNumbers);
}

void StrikeBook::Load() {
  if (loaded_) return;
  loaded_ = true;
  if (file_) file_->Load();
}

// Gives the listed spelling, which the callers then find by plain equality. It is a copy, so it
// outlives the entry when that is dropped.
std::string StrikeBook::Stored(const std::string& name) {
  Load();
  const TimedNames& names = file_ ? file_->names() : memory_;
  const auto found = std::find_if(names.begin(), names.end(), [&](const TimedName& entry) {
    return SameScreenName(entry.name, name);
  });
  return found == names.end() ? std::string() : found->name;
}

int StrikeBook::Count(const std::string& name, std::int64_t now) {
  const std::string stored = Stored(name);
  if (stored.empty()) return 0;
  const TimedNames& names = file_ ? file_->names() : memory_;
  const auto entry = std::find_if(names.begin(), names.end(),
                                  [&](const TimedName& one) { return one.name == stored; });
  // Stored has just found this spelling in the same list, so `entry` is never end() here. An end
  // at this very minute has passed.
  if (entry->end <= now) return 0;
  // As many fade periods as are left until his last strike fades.
  const std::int64_t fade = FadeMinutes();
  // Rounds up, so a period already begun counts whole: with 24 h fades, 1500 minutes left give
  // (1500 + 1439) / 1440 = 2, and 1440 left give 1. The cap matters when the fade period was
  // shortened after the end was stored.
  return static_cast<int>(std::min<std::int64_t>((entry->end - now + fade - 1) / fade, kLastRung));
}

std::optional<std::int64_t> StrikeBook::NextFade(const std::string& name, std::int64_t now) {
  const int strikes = Count(name, now);
  if (strikes == 0) return std::nullopt;
  const TimedNames& names = file_ ? file_->names() : memory_;
  const std::string stored = Stored(name);
  const auto entry = std::find_if(names.begin(), names.end(),
                                  [&](const TimedName& one) { return one.name == stored; });
  // The last strike goes at the end and each one before it a period earlier: two strikes with 1500
  // minutes left fade next in 1500 - 1440 = 60 minutes.
  return entry->end - (strikes - 1) * FadeMinutes();
}

StrikeBook::Given StrikeBook::Give(const std::string& name, std::int64_t now, int atLeast) {
  Given given;
  const std::string stored = Stored(name);
  const TimedNames& names = file_ ? file_->names() : memory_;
  if (!stored.empty()) {
    const auto entry = std::find_if(names.begin(), names.end(),
                                    [&](const TimedName& one) { return one.name == stored; });
    if (entry->end > now) given.before = entry->end;
  }
  // Counted before the old entry is dropped below. Two strikes become three with a fresh end of
  // three full periods, however near the next fade was; none with `atLeast` 2 becomes two; four
  // stays four, its end renewed.
  given.strike = std::clamp(std::max(Count(name, now) + 1, atLeast), 1, kLastRung);
  const std::int64_t end = now + given.strike * FadeMinutes();
  if (file_) {
    // Those whose strikes all faded are forgotten, so the file stays small.
    for (const TimedName& old : TimedNames(file_->names())) {
      // The loop runs over a copy because Drop changes the list itself.
      if (old.end <= now) file_->Drop(old.name);
    }
    if (!stored.empty()) file_->Drop(stored);
    // Listed under this catch's spelling; the old one was dropped above, so he keeps one entry.
    file_->Set(name, end);
    file_->Save();
  } else {
    std::erase_if(memory_, [&](const TimedName& one) { return one.end <= now || one.name == stored; });
    memory_.push_back({name, end});
  }
  return given;
}

// The old end goes back unshifted, so strikes due to fade in the meantime count as faded.
void StrikeBook::PutBack(const std::string& name, std::optional<std::int64_t> before) {
  const std::string stored = Stored(name);
  if (file_) {
    if (!stored.empty()) file_->Drop(stored);
    if (before) file_->Set(name, *before);
    file_->Save();
  } else {
    std::erase_if(memory_, [&](const TimedName& one) { return one.name == stored; });
    if (before) memory_.push_back({name, *before});
  }
  // His warning's minute stands: an undone strike is no reason to warn him
  // again at once.
}

bool StrikeBook::StruckSince(const std::string& name, double readAt) const {
  const auto struck = struckAt_.find(ScreenNameKey(name));
  // A strike at second 100 covers a line read at 99.5 or at 100; a line read at 101 can bring a
  // new one.
  return struck != struckAt_.end() && struck->second >= readAt;
}

void StrikeBook::NoteStruck(const std::string& name, double now) {
  Prune(struckAt_, now);
  struckAt_[ScreenNameKey(name)] = now;
}

bool StrikeBook::WarnedWithin(const std::string& name, double now) const {
  const auto warned = warnedAt_.find(ScreenNameKey(name));
  return warned != warnedAt_.end() && now - warned->second < kWarningSeconds;
}

void StrikeBook::NoteWarned(const std::string& name, double now) {
  Prune(warnedAt_, now);
  warnedAt_[ScreenNameKey(name)] = now;
}

// Notes younger than a minute stay even when the map outgrows the limit. A warning dropped here is
// already too old for WarnedWithin to count.
void StrikeBook::Prune(std::unordered_map<std::string, double>& notes, double now) {
  if (notes.size() < kNotesKept) return;
  std::erase_if(notes, [&](const auto& note) { return now - note.second >= kWarningSeconds; });
}

}  // namespace vornic
