#pragma once
// The handle and the private room: the Enter Private Room message's default
// (every line), "!prmsg", "!pr", "!handle" behind the reserved handle's
// password, and "!handle?".
#include "commands/step.h"

namespace vornic::handle_and_room {

// Steps 2 to 6.
extern const StepGroup kSteps;

}  // namespace vornic::handle_and_room
