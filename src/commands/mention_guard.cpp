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
  // Most names are ASCII: lowered in place, without decoding.
  const bool ascii = std::all_of(name.begin(), name.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  std::string key = ascii ? std::string(name) : LowerText(name);
  if (ascii) {
    for (char& c : key) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  }
  std::erase_if(key, [](char c) { return c == ' ' || c == '\t'; });
  return key;
}

namespace {

std::size_t StartOf(unsigned char first, unsigned char second) {
  return static_cast<std::size_t>(first) << 8 | second;
}

}  // namespace

void RoomNames::Saw(const std::string& name, double at) {
  if (seen_.size() > pruneAbove_) {
    std::erase_if(seen_, [&](const auto& one) { return at - one.second > kForgetAfter; });
    starts_.reset();
    for (const auto& [kept, when] : seen_) {
      starts_.set(StartOf(static_cast<unsigned char>(kept[0]), static_cast<unsigned char>(kept[1])));
    }
    // The next pass only once as many names again came: a room of more
    // names than the bound, all seen within the hour, would otherwise pay
    // a pass over every name at every line.
    pruneAbove_ = std::max(kPruneAbove, 2 * seen_.size());
  }
  std::string key = MentionKey(name);
  if (key.size() < kShortestName) return;
  starts_.set(StartOf(static_cast<unsigned char>(key[0]), static_cast<unsigned char>(key[1])));
  seen_[std::move(key)] = at;
}

std::size_t RoomNames::Named(std::u32string_view lowered, const std::string& speaker) const {
  struct Word {
    std::size_t start, end;
  };
  std::vector<Word> words;
  for (std::size_t at = 0; at < lowered.size();) {
    while (at < lowered.size() && !InWord(lowered[at])) ++at;
    const std::size_t start = at;
    while (at < lowered.size() && InWord(lowered[at])) ++at;
    if (at > start) words.push_back({start, at});
  }
  // The first two code points of the words from `first` on, run together.
  auto startsAsAName = [&](std::size_t first) {
    char32_t two[2];
    std::size_t got = 0;
    for (std::size_t word = first; word < words.size() && got < 2; ++word) {
      for (std::size_t at = words[word].start; at < words[word].end && got < 2; ++at) {
        two[got++] = lowered[at];
      }
    }
    if (got < 2) return false;
    // A letter beyond ASCII starts with another byte: looked up whatever.
    if (two[0] >= 0x80 || two[1] >= 0x80) return true;
    return starts_.test(StartOf(static_cast<unsigned char>(two[0]), static_cast<unsigned char>(two[1])));
  };
  std::string own;
  std::vector<std::string> named;
  for (std::size_t first = 0; first < words.size(); ++first) {
    if (!startsAsAName(first)) continue;
    if (own.empty()) own = MentionKey(speaker);
    std::string name;
    for (std::size_t last = first; last < words.size(); ++last) {
      name += EncodeUtf8(lowered.substr(words[last].start, words[last].end - words[last].start));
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
  // Every name that speaks in a line of its own is noted, also while the
  // guard is off, so that turning it on needs no time to learn the room. A
  // name shown in a line another member's text may have made may be made
  // up ("the", "you"): noted, it could get an everyday line caught.
  if (said.ownLine) room.Saw(said.sender, said.readAt);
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
