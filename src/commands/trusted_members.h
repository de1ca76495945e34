#pragma once
// Trusted members (docs/BEHAVIOUR.md, "Trusted members"): "!trust" and
// "!untrust", and the rule every catch of the guard's own judgement asks
// before it ignores anyone.
#include <string_view>

#include "commands/step.h"
#include "state/program_state.h"

namespace vornic {

// Whether `name` is a trusted member (ignoring case and outer blanks).
bool IsTrusted(const ProgramState& state, std::string_view name);

}  // namespace vornic

namespace vornic::trusted_members {

// "!trust" and "!untrust", between the repeat guard's commands and its
// catch.
extern const StepGroup kSteps;

}  // namespace vornic::trusted_members
