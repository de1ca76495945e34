#pragma once
// The one table of the handler's steps, in their order: each feature's
// rows at its place (docs/BEHAVIOUR.md, "The order of a line's steps").
#include <span>

#include "commands/step.h"

namespace vornic {

std::span<const StepGroup* const> StepTable();

}  // namespace vornic
