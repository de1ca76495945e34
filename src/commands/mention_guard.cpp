#include "commands/mention_guard.h"

#include <algorithm>
#include <span>
#include <vector>

#include "commands/content_catch.h"
#include "commands/guard_commands.h"
#include "commands/guard_numbers.h"
#include "state/text.h"

namespace vornic {
namespace {

constexpr GuardNumber<MentionSettings> kNumbers[] = {
    {"mentionNames", &MentionSettings::names, 2, 50},
    {"mentionMinutes", &MentionSettings::minutes, 1, 1440}};

// A screen name's letters at most: a run of more words is no name.
constexpr std::size_t kLongestName = 16;
// The shortest screen name the client allows.
constexpr std::size_t kShortestName = 3;

// Letters and digits, of any script: what a name's words are made of.
bool InWord(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') || (c >= 0xC0 && c < 0x110000);
}

}  // namespace

MentionSettings ReadMentionSettings(SettingsStore& guard) {
  return ReadGuardSettings<MentionSettings>(guard, "mentions", kNumbers);
}

void WriteMentionSettings(SettingsStore& guard, const MentionSettings& settings) {
  WriteGuardSettings<MentionSettings>(guard, "mentions", kNumbers, settings);
}

std::optional<MentionSettings> ParseMentionNumbers(std::string_view text,
                                                   MentionSettings settings) {
  // The minutes may be left out: "!mentions 5".
  if (auto all = ParseGuardNumbers<MentionSettings>(text, settings, kNumbers)) return all;
  return ParseGuardNumbers<MentionSettings>(
      text, settings, std::span<const GuardNumber<MentionSettings>>(kNumbers, 1));
}

std::string MentionKey(std::string_view name) {
  std::string key = LowerText(name);
  std::erase_if(key, [](char c) { return c == ' ' || c == '\t'; });
  return key;
}

void RoomNames::Saw(const std::string& name, double at) {
  if (seen_.size() > kPruneAbove) {
    std::erase_if(seen_, [&](const auto& one) { return at - one.second > kForgetAfter; });
  }
  seen_[MentionKey(name)] = at;
}

std::size_t RoomNames::Named(std::u32string_view lowered, const std::string& speaker) const {
  // The line's words, as UTF-8.
  std::vector<std::string> words;
  for (std::size_t at = 0; at < lowered.size();) {
    while (at < lowered.size() && !InWord(lowered[at])) ++at;
    const std::size_t start = at;
    while (at < lowered.size() && InWord(lowered[at])) ++at;
    if (at > start) words.push_back(EncodeUtf8(lowered.substr(start, at - start)));
  }
  const std::string own = MentionKey(speaker);
  std::vector<std::string> named;
  for (std::size_t first = 0; first < words.size(); ++first) {
    std::string name;
    for (std::size_t last = first; last < words.size(); ++last) {
      name += words[last];
      if (name.size() > kLongestName) break;
      if (name.size() < kShortestName || name == own || !seen_.contains(name)) continue;
      if (std::find(named.begin(), named.end(), name) == named.end()) named.push_back(name);
    }
  }
  return named.size();
}

}  // namespace vornic

namespace vornic::mentions {
namespace {

// The settings, read once at start, and the members seen in each room.
struct Kept : FeatureState {
  explicit Kept(StepServices& services) : settings(ReadMentionSettings(services.parts.guard)) {}
  MentionSettings settings;
  std::unordered_map<WindowHandle, RoomNames> rooms;
};

std::string MentionNumbers(const MentionSettings& mentions) {
  return Joined({"[ ", std::to_string(mentions.names), " ] members named in a line, ignored for [ ",
                 std::to_string(mentions.minutes), " ] min"});
}

constexpr CountingGuard<MentionSettings> kGuard{
    "Mention guard", "Mention guard: give how many members named catch a line, as in !mentions 5",
    MentionNumbers, WriteMentionSettings, ParseMentionNumbers};

void TellMentionGuard(Step& step, const std::string&) {
  TellGuard(step, kGuard, step.Kept<Kept>().settings);
}

void SetMentionGuard(Step& step, const std::string& argument) {
  SetGuard(step, kGuard, step.Kept<Kept>().settings, argument);
}

void CatchMassMention(Step& step, const std::string&) {
  Kept& kept = step.Kept<Kept>();
  const ChatLine& said = step.Line().said;
  RoomNames& room = kept.rooms[said.room];
  // Every name the room shows has spoken there, also while the guard is
  // off, so that turning it on needs no time to learn the room.
  room.Saw(said.sender, said.readAt);
  const MentionSettings& mentions = kept.settings;
  if (mentions.mode == GuardMode::Off) return;
  const std::size_t named = room.Named(step.Line().loweredPoints, CountsAgainst(said));
  if (named < static_cast<std::size_t>(mentions.names)) return;
  CatchContent(step, mentions.mode,
               {"mentions", LogEvent::MentionCatch,
                Joined({std::to_string(named), " members named"}), mentions.minutes,
                "naming many members"});
}

constexpr StepRow kRows[] = {
    {"!mentions", TellMentionGuard, "Tells whether the mention guard is on, watching or off"},
    {"!mentions *", SetMentionGuard,
     "Mention guard: on, watch, off, or how many members a line may name (!mentions 5)"},
    {"", CatchMassMention, ""},
};

}  // namespace

constexpr StepGroup kSteps{kRows, MakeKept<Kept>};

}  // namespace vornic::mentions
