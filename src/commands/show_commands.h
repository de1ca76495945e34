#pragma once
// "!cmds": shows or hides the commands window, whose list is the table's
// owner commands (and "!exit", listed there, which runs nothing).
#include "commands/step.h"

namespace vornic::show_commands {

// Step 1, and "!exit" listed after it.
extern const StepGroup kSteps;

}  // namespace vornic::show_commands
