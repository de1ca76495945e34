#include "commands/flood_guard.h"

#include "commands/guard_commands.h"
#include "commands/guard_numbers.h"

namespace vornic {
namespace {

constexpr GuardNumber<FloodSettings> kNumbers[] = {
    {"lines", &FloodSettings::lines, 2, 50},
    {"seconds", &FloodSettings::seconds, 1, 600},
    {"minutes", &FloodSettings::minutes, 1, 1440}};

}  // namespace

FloodSettings ReadFloodSettings(SettingsStore& guard) {
  return ReadGuardSettings<FloodSettings>(guard, "flood", kNumbers);
}

void WriteFloodSettings(SettingsStore& guard, const FloodSettings& settings) {
  WriteGuardSettings<FloodSettings>(guard, "flood", kNumbers, settings);
}

std::optional<FloodSettings> ParseFloodNumbers(std::string_view text, FloodSettings settings) {
  return ParseGuardNumbers<FloodSettings>(text, settings, kNumbers);
}

bool FloodCounter::Count(const std::string& sender, double readAt,
                         const FloodSettings& settings) {
  if (recent_.size() > kPruneAbove) {
    std::erase_if(recent_, [&](const auto& entry) {
      return entry.second.empty() || readAt - entry.second.back() > settings.seconds;
    });
  }
  std::deque<double>& times = recent_[sender];
  times.push_back(readAt);
  while (readAt - times.front() > settings.seconds) times.pop_front();
  if (times.size() < static_cast<std::size_t>(settings.lines)) return false;
  times.clear();
  return true;
}

}  // namespace vornic

namespace vornic::flood {
namespace {

// The settings, read once at start (and again when the Lists window changed
// them), and each member's recent lines.
struct Kept : FeatureState {
  explicit Kept(StepServices& services)
      : guard(services.parts.guard), settings(ReadFloodSettings(guard)) {}
  void SettingsChanged() override { settings = ReadFloodSettings(guard); }
  SettingsStore& guard;
  FloodSettings settings;
  FloodCounter counter;
};

std::string FloodNumbers(const FloodSettings& flood) {
  return GuardNumbersText("lines", flood.lines, flood.seconds, flood.minutes);
}

constexpr CountingGuard<FloodSettings> kGuard{
    "Flood guard", "Flood guard: give lines, seconds and minutes, as in !flood 6 10 10",
    FloodNumbers, WriteFloodSettings, ParseFloodNumbers};

void TellFloodGuard(Step& step, const std::string&) {
  TellGuard(step, kGuard, step.Kept<Kept>().settings);
}

void SetFloodGuard(Step& step, const std::string& argument) {
  SetGuard(step, kGuard, step.Kept<Kept>().settings, argument);
}

void CatchFlooder(Step& step, const std::string&) {
  Kept& kept = step.Kept<Kept>();
  const FloodSettings& flood = kept.settings;
  const ChatLine& said = step.Line().said;
  // A burst (read after the client did not answer, a room's first read, or
  // a room come back to the front) is not a flood: its lines were said at
  // their own pace (docs/BEHAVIOUR.md, "The flood guard").
  if (flood.mode == GuardMode::Off || said.burst) return;
  // Each line the room shows counts, against the member whose text it may
  // be: a line under another name that his line break made is his
  // (docs/BEHAVIOUR.md, "Whose line it is").
  const std::string& member = CountsAgainst(said);
  if (step.Timed().IsLifting(member)) return;  // his flood ignore still lasts
  if (!kept.counter.Count(member, said.readAt, flood)) return;
  // The owner's lines never lead to a catch, and while no one welcome
  // window names the owner nobody is caught: the owner may be anyone.
  // Asked only now, not for every line.
  const std::string owner = step.Host().OwnerScreenName();
  if (owner.empty() || member == owner) return;
  const std::string detail = Joined({std::to_string(flood.lines), " lines in ",
                                     std::to_string(flood.seconds), " s"});
  step.CatchFound(member, {flood.mode, "flood", LogEvent::FloodCatch, detail, flood.minutes,
                           "flooding", TimedEnds::Lift::Flood});
}

// They come after the sixteen steps, so that no line's steps above change
// (docs/BEHAVIOUR.md, "The flood guard").
constexpr StepRow kRows[] = {
    {"!flood", TellFloodGuard, "Tells whether the flood guard is on, watching or off"},
    {"!flood *", SetFloodGuard,
     "Flood guard: on, watch, off, or lines, seconds and minutes (!flood 6 10 10)"},
    {"", CatchFlooder, ""},
};

}  // namespace

constexpr StepGroup kSteps{kRows, MakeKept<Kept>};

}  // namespace vornic::flood
