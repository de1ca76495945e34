#include "commands/trusted_members.h"

#include <algorithm>
#include <utility>

#include "host/room_list_pick.h"
#include "state/text.h"

namespace vornic {

bool IsTrusted(const ProgramState& state, std::string_view name) {
  return std::any_of(state.trustedNames.begin(), state.trustedNames.end(),
                     [&](const std::string& trusted) { return SameScreenName(trusted, name); });
}

}  // namespace vornic

namespace vornic::trusted_members {
namespace {

void Trust(Step& step, const std::string& typed) {
  // The name exactly as typed, never a part of a longer one.
  const std::string name(TrimBlanks(typed));
  if (!IsTrusted(step.Program(), name)) {
    step.Program().trustedNames.push_back(name);
    step.Journal(LogEventName(LogEvent::Command),
                 {{UndoStep::Kind::Added, name, UndoList::Trusted, std::nullopt}});
    step.Log().Record(LogEvent::ListAdd, name, Joined({kTrustKind, " ", name}));
    step.Save(UndoList::Trusted);
  }
  step.Post(Joined({"User [ ", name, " ] is trusted: no catch of Vornic's ignores him"}));
}

void Untrust(Step& step, const std::string& typed) {
  StringList& trustedNames = step.Program().trustedNames;
  const std::string name(TrimBlanks(typed));
  const std::size_t before = trustedNames.size();
  std::vector<UndoStep> steps;
  std::erase_if(trustedNames, [&](const std::string& trusted) {
    if (!SameScreenName(trusted, name)) return false;
    step.Log().Record(LogEvent::ListRemove, trusted, Joined({kTrustKind, " ", trusted}));
    steps.push_back({UndoStep::Kind::Removed, trusted, UndoList::Trusted, std::nullopt});
    return true;
  });
  step.Journal(LogEventName(LogEvent::Command), std::move(steps));
  if (trustedNames.size() == before) {
    step.Post(Joined({"User [ ", name, " ] was not trusted"}));
    return;
  }
  step.Save(UndoList::Trusted);
  step.Post(Joined({"User [ ", name, " ] is no longer trusted"}));
}

constexpr StepRow kRows[] = {
    {"!trust *", Trust, "Trust someone: no catch of the guard ignores him", true},
    {"!untrust *", Untrust, "Trust someone no longer", true},
};

}  // namespace

constexpr StepGroup kSteps{kRows};

}  // namespace vornic::trusted_members
