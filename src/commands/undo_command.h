#pragma once
// "!undo" (docs/BEHAVIOUR.md, "Undo"): takes back the newest change of the
// room it is typed in, from the changes the journal keeps
// (undo_journal.h), passing over one that can no longer be undone.
#include "commands/step.h"

namespace vornic::undo_command {

// "!undo", last in the table.
extern const StepGroup kSteps;

}  // namespace vornic::undo_command
