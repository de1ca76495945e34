#pragma once
// Word-x, the banned words: "!wxon" and "!wxoff"; "!wxadd" and "!wxrem";
// the whole-line catch of a line that is exactly an entry; and, while the
// owner has it on ("!wxwords"), words inside lines, with the words that
// never count ("!wxallow", "!wxunallow"), which takes over from the
// whole-line catch (docs/BEHAVIOUR.md, "Word-x inside lines"). The matcher
// over the lists is in wordx_in_lines.h.
#include "commands/step.h"

namespace vornic::word_x {

// Steps 7 and 8.
extern const StepGroup kSwitchSteps;
// Steps 12 to 14.
extern const StepGroup kListSteps;
// Words inside lines, after the flood guard.
extern const StepGroup kInLinesSteps;

}  // namespace vornic::word_x
