#pragma once
// The owner's "!x" and "!unx": a member ignored or unignored through the
// room list, answered with a reply drawn from its table.
#include "commands/step.h"

namespace vornic::ignore_commands {

// Steps 15 and 16.
extern const StepGroup kSteps;

}  // namespace vornic::ignore_commands
