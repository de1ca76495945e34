#include "commands/step_table.h"

#include "commands/caps_guard.h"
#include "commands/flood_guard.h"
#include "commands/handle_and_room.h"
#include "commands/ignore_commands.h"
#include "commands/link_guard.h"
#include "commands/lookalike_names.h"
#include "commands/mention_guard.h"
#include "commands/permi_x.h"
#include "commands/raid_mode.h"
#include "commands/repeat_guard.h"
#include "commands/show_commands.h"
#include "commands/strikes.h"
#include "commands/trusted_members.h"
#include "commands/undo_command.h"
#include "commands/word_x.h"

namespace vornic {
namespace {

// The sixteen steps keep their order and texts: the owner's commands first
// and the two catches between the commands they go with (permi-x at step
// 11, word-x at step 14), since the order decides which notices a line
// gives and in what order (docs/BEHAVIOUR.md). Everything beyond them comes
// after them, so that no line's steps above change. A new feature's rows
// go in at its place here.
constexpr const StepGroup* kTable[] = {
    &show_commands::kSteps,    // 1 "!cmds" (and "!exit", listed only)
    &handle_and_room::kSteps,  // 2 to 6: the private room's message, "!prmsg", "!pr", "!handle"
    &word_x::kSwitchSteps,     // 7, 8 "!wxon", "!wxoff"
    &permi_x::kSteps,          // 9 to 11 "!px", "!unpx", the permi-x catch
    &word_x::kListSteps,       // 12 to 14 "!wxadd", "!wxrem", the word-x catch
    // No step takes permi-x entries off by a part of the line's text: any
    // member could then clear names off the list just by saying them.
    &ignore_commands::kSteps,  // 15, 16 "!x", "!unx"
    &permi_x::kTimedSteps,     // "!pxfor"
    &flood::kSteps,
    &word_x::kInLinesSteps,
    &repeat::kCommandSteps,
    &trusted_members::kSteps,
    &repeat::kCatchSteps,
    &undo_command::kSteps,
    // The guards that judge a line by what it holds.
    &links::kSteps,
    &caps::kSteps,
    &mentions::kSteps,
    // Strikes and raid mode: their commands, and the note of each line's
    // sender (a newcomer's first line).
    &strikes::kSteps,
    &raid_mode::kSteps,
    // The guard that judges a line by the name it is said under.
    &lookalike::kSteps,
};

}  // namespace

std::span<const StepGroup* const> StepTable() { return kTable; }

}  // namespace vornic
