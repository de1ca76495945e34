#include "commands/lookalike_names.h"

#include <unordered_map>

#include "commands/guard_numbers.h"
#include "commands/name_reading.h"
#include "state/text.h"

namespace vornic {

std::string PosedName(std::string_view sender, std::string_view owner,
                      const StringList& trusted) {
  const std::string key = ClientNameKey(sender);
  if (ClientNameKey(owner) == key) return "";  // the owner himself
  const NameRuns reading = NameReading(sender);
  if (reading.empty()) return "";
  // A trusted member's own name poses as nobody he is; as another's it
  // poses, and his trust spares him (Step::Spared).
  auto posesAs = [&](std::string_view name) {
    return ClientNameKey(name) != key && ReadAlike(NameReading(name), reading);
  };
  if (!owner.empty() && posesAs(owner)) return std::string(owner);
  for (const std::string& name : trusted) {
    if (posesAs(name)) return std::string(TrimBlanks(name));
  }
  return "";
}

}  // namespace vornic

namespace vornic::lookalike {
namespace {

constexpr const char* kModeKey = "lookalike";
// Verdicts kept at most; past it they are made again as members speak.
constexpr std::size_t kMostVerdicts = 4096;

// The mode, read once at start, and each sender's verdict: the name he
// poses as, or "" for none, made at his first line for the owner and the
// trusted members of then, and made again when they change.
struct Kept : FeatureState {
  explicit Kept(StepServices& services) : mode(ReadGuardMode(services.parts.guard, kModeKey)) {}
  GuardMode mode;
  std::string owner;
  StringList trusted;
  std::unordered_map<std::string, std::string> verdicts;
};

std::string StateText(GuardMode mode, std::string_view is) {
  return Joined({"Look-alike guard ", is, " [ ", GuardModeWord(mode), " ]"});
}

void TellLookalike(Step& step, const std::string&) {
  step.Post(StateText(step.Kept<Kept>().mode, "is"));
}

void SetLookalike(Step& step, const std::string& argument) {
  // A trailing blank alone is the switch alone: it tells (docs/BEHAVIOUR.md,
  // "A trailing blank").
  if (TrimBlanks(argument).empty()) {
    TellLookalike(step, argument);
    return;
  }
  const std::optional<GuardMode> mode = ParseGuardMode(argument);
  if (!mode) {
    step.Post("Look-alike guard: on, watch or off, as in !lookalike on");
    return;
  }
  step.Kept<Kept>().mode = *mode;
  WriteGuardMode(step.GuardSettings(), kModeKey, *mode);
  step.Post(StateText(*mode, "is now"));
}

void CatchLookalike(Step& step, const std::string&) {
  Kept& kept = step.Kept<Kept>();
  if (kept.mode == GuardMode::Off) return;
  const ChatLine& said = step.Line().said;
  // A name another member's text may have shown is judged at a line of its
  // own (docs/BEHAVIOUR.md, "Whose line it is").
  if (!said.ownLine) return;
  if (step.Timed().IsLifting(said.sender)) return;  // his ignore still lasts
  if (kept.trusted != step.Program().trustedNames) {
    kept.trusted = step.Program().trustedNames;
    kept.verdicts.clear();
  }
  auto verdict = kept.verdicts.find(said.sender);
  if (verdict == kept.verdicts.end()) {
    // Asked only for a name not judged yet; while no one welcome window
    // names the owner, nobody is judged: the owner may be anyone.
    const std::string owner = step.Host().OwnerScreenName();
    if (owner.empty()) return;
    if (owner != kept.owner || kept.verdicts.size() >= kMostVerdicts) {
      kept.owner = owner;
      kept.verdicts.clear();
    }
    verdict = kept.verdicts.emplace(said.sender, PosedName(said.sender, owner, kept.trusted))
                  .first;
  }
  const std::string posed = verdict->second;
  if (posed.empty()) return;
  const std::string detail = Joined({"poses as ", posed});
  const std::string notice = Joined({"ignored: his name poses as ", posed});
  step.CatchFound(said.sender, {kept.mode, "lookalike", LogEvent::LookalikeCatch, detail,
                                kLookalikeMinutes, "posing", TimedEnds::Lift::Repeat, notice});
}

constexpr StepRow kRows[] = {
    {"!lookalike", TellLookalike, "Tells whether the look-alike guard is on, watching or off"},
    {"!lookalike *", SetLookalike,
     "Look-alike guard: on, watch or off (names that pose as yours or a trusted member's)"},
    {"", CatchLookalike, ""},
};

}  // namespace

constexpr StepGroup kSteps{kRows, MakeKept<Kept>};

}  // namespace vornic::lookalike
