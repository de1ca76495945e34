#include "commands/caps_guard.h"

#include <span>

#include "commands/content_catch.h"
#include "commands/guard_commands.h"
#include "commands/guard_numbers.h"
#include "state/text.h"

namespace vornic {
namespace {

constexpr GuardNumber<CapsSettings> kNumbers[] = {
    {"capsPercent", &CapsSettings::percent, 50, 100},
    {"capsLetters", &CapsSettings::letters, 4, 200},
    {"capsMinutes", &CapsSettings::minutes, 1, 1440}};

// Letters of the scripts the ANSI code pages show: Latin, Greek, Cyrillic,
// Hebrew, Arabic, Thai, Vietnamese, and the Far East's of the double-byte
// pages (kana, the ideographs, Hangul). Digits, marks and symbols are none.
bool IsLetter(char32_t c) {
  if (c < 0x80) return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
  if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;
  return (c >= 0x386 && c <= 0x3FF) || (c >= 0x400 && c <= 0x52F) ||
         (c >= 0x5D0 && c <= 0x5EA) || (c >= 0x620 && c <= 0x64A) ||
         (c >= 0xE01 && c <= 0xE30) || (c >= 0x1E00 && c <= 0x1EFF) ||
         (c >= 0x3041 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) ||
         (c >= 0xAC00 && c <= 0xD7A3);
}

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n'; }

// False when the line's bytes show it cannot shout, so that most lines are
// never decoded: its capitals (each ASCII capital, and at most one for each
// letter beyond ASCII) fall short of `percent` of its ASCII letters. The
// spared word only lowers the share further.
bool MayShout(std::string_view text, const CapsSettings& caps) {
  int capitals = 0, letters = 0;
  for (const char byte : text) {
    const auto c = static_cast<unsigned char>(byte);
    if (c >= 'A' && c <= 'Z') {
      ++capitals;
      ++letters;
    } else if (c >= 'a' && c <= 'z') {
      ++letters;
    } else if (c >= 0xC0) {
      ++capitals;  // a sequence's first byte
    }
  }
  return capitals * 100 >= caps.percent * letters;
}

}  // namespace

CapsSettings ReadCapsSettings(SettingsStore& guard) {
  return ReadGuardSettings<CapsSettings>(guard, "caps", kNumbers);
}

void WriteCapsSettings(SettingsStore& guard, const CapsSettings& settings) {
  WriteGuardSettings<CapsSettings>(guard, "caps", kNumbers, settings);
}

std::optional<CapsSettings> ParseCapsNumbers(std::string_view text, CapsSettings settings) {
  // The minutes may be left out: "!caps 70 10".
  if (auto all = ParseGuardNumbers<CapsSettings>(text, settings, kNumbers)) return all;
  return ParseGuardNumbers<CapsSettings>(text, settings,
                                         std::span<const GuardNumber<CapsSettings>>(kNumbers, 2));
}

CapitalsCount CountCapitals(std::u32string_view said, std::u32string_view lowered) {
  CapitalsCount count;
  int spared = 0;  // the longest all-capitals word's letters, up to the bound
  int wordLetters = 0, wordCapitals = 0;
  auto endWord = [&] {
    if (wordLetters > 0 && wordLetters == wordCapitals && wordLetters <= kSparedCapitalsWord &&
        wordLetters > spared) {
      spared = wordLetters;
    }
    wordLetters = wordCapitals = 0;
  };
  for (std::size_t at = 0; at < said.size() && at < lowered.size(); ++at) {
    const char32_t c = said[at];
    if (IsBlank(c)) {
      endWord();
      continue;
    }
    if (!IsLetter(c)) continue;
    ++count.letters;
    ++wordLetters;
    if (lowered[at] != c) {
      ++count.capitals;
      ++wordCapitals;
    }
  }
  endWord();
  count.counted = count.letters - spared;
  count.capitals -= spared;
  return count;
}

bool Shouts(const CapitalsCount& count, const CapsSettings& settings) {
  if (count.letters < settings.letters || count.counted <= 0) return false;
  return count.capitals * 100 >= settings.percent * count.counted;
}

}  // namespace vornic

namespace vornic::caps {
namespace {

struct Kept : FeatureState {
  explicit Kept(StepServices& services) : settings(ReadCapsSettings(services.parts.guard)) {}
  CapsSettings settings;
};

std::string CapsNumbers(const CapsSettings& caps) {
  return Joined({"[ ", std::to_string(caps.percent), " ]% capitals in [ ",
                 std::to_string(caps.letters), " ] letters or more, ignored for [ ",
                 std::to_string(caps.minutes), " ] min"});
}

constexpr CountingGuard<CapsSettings> kGuard{
    "Capitals guard",
    "Capitals guard: give percent and letters (and minutes), as in !caps 70 10", CapsNumbers,
    WriteCapsSettings, ParseCapsNumbers};

void TellCapsGuard(Step& step, const std::string&) {
  TellGuard(step, kGuard, step.Kept<Kept>().settings);
}

void SetCapsGuard(Step& step, const std::string& argument) {
  SetGuard(step, kGuard, step.Kept<Kept>().settings, argument);
}

void CatchShouting(Step& step, const std::string&) {
  const CapsSettings& caps = step.Kept<Kept>().settings;
  if (caps.mode == GuardMode::Off) return;
  const std::u32string& lowered = step.Line().loweredPoints;
  // Too short a line to shout, counted in code points before letters.
  if (lowered.size() < static_cast<std::size_t>(caps.letters)) return;
  if (!MayShout(step.Line().said.text, caps)) return;
  const CapitalsCount count = CountCapitals(DecodeUtf8(step.Line().said.text), lowered);
  if (!Shouts(count, caps)) return;
  const std::string detail = Joined({std::to_string(count.capitals * 100 / count.counted),
                                     "% capitals in ", std::to_string(count.letters), " letters"});
  CatchContent(step, caps.mode, {"caps", LogEvent::CapsCatch, detail, caps.minutes, "shouting"});
}

constexpr StepRow kRows[] = {
    {"!caps", TellCapsGuard, "Tells whether the capitals guard is on, watching or off"},
    {"!caps *", SetCapsGuard,
     "Capitals guard: on, watch, off, or percent and letters (!caps 70 10)"},
    {"", CatchShouting, ""},
};

}  // namespace

constexpr StepGroup kSteps{kRows, MakeKept<Kept>};

}  // namespace vornic::caps
