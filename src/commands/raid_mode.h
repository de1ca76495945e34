#pragma once
// Raid mode's commands ("!raid", "!raid *"), its note of each line's sender,
// and its start and end as the room hears them (docs/BEHAVIOUR.md, "Raid
// mode"); what it keeps is raid_watch.h.
#include <string>

#include "commands/step.h"

namespace vornic::raid_mode {

// A guard caught `name` (Step::GuardCatch): on auto, the catch that makes
// a raid starts it (true), and the catch acts as in the raid; then, once
// the catch is done, Started says so once in the room.
bool NoteCatch(Step& step, const std::string& name);
void Started(Step& step);
// An automatic raid without a catch for its quiet minutes ends, said once
// in its room. Run from the program's own timer (ChatLineHandler::RunDue),
// so that it ends also in a room where nobody speaks.
void EndIfQuiet(StepServices& services);

// "!raid", "!raid *" and the note of each line's sender, after "!undo".
extern const StepGroup kSteps;

}  // namespace vornic::raid_mode
