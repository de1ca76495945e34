#include "commands/trusted_members.h"

#include <algorithm>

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
  const bool added = step.Lists().TrustOnce(step.Line().said.room, name);
  // Vornic's own notices name the case of a change (docs/BEHAVIOUR.md, "Case numbers").
  step.Post(Joined({"User [ ", name, " ] is trusted: no catch of Vornic's ignores him",
                    added ? CaseTag(step.Log()) : std::string()}));
}

void Untrust(Step& step, const std::string& typed) {
  const std::string name(TrimBlanks(typed));
  if (!step.Lists().UntrustExactly(step.Line().said.room, name)) {
    step.Post(Joined({"User [ ", name, " ] was not trusted"}));
    return;
  }
  step.Post(Joined({"User [ ", name, " ] is no longer trusted", CaseTag(step.Log())}));
}

constexpr StepRow kRows[] = {
    {"!trust *", Trust, "Trust someone: no catch of the guard ignores him", true},
    {"!untrust *", Untrust, "Trust someone no longer", true},
};

}  // namespace

constexpr StepGroup kSteps{kRows};

}  // namespace vornic::trusted_members
