#pragma once
// Permi-x, the banned names: "!px" ignores a member and lists him, "!unpx"
// unignores and takes names off, the catch ignores and taunts a listed
// sender; "!pxfor" lists a name for a while (its end in timed_ends.h).
#include "commands/step.h"

namespace vornic::permi_x {

// Steps 9 to 11.
extern const StepGroup kSteps;
// "!pxfor", after the sixteen steps.
extern const StepGroup kTimedSteps;

}  // namespace vornic::permi_x
