#pragma once
// The guards' off/watch/on choice as the Lists window offers it, beside the
// room's "!flood watch", "!repeat on", "!wxwords off": stored where those
// commands store it (HKCU\Software\Vornic\Guard) and taken up by the
// running handler at once. A change runs as a turn (app/turn_queue.h), as
// the window's other changes do.
#include <array>
#include <string_view>

#include "commands/chat_line_handler.h"
#include "state/guard_mode.h"
#include "state/program_state.h"
#include "state/settings_store.h"

namespace vornic {

struct GuardSwitch {
  std::string_view label;  // "Flood guard"
  const char* key;         // its mode's value under the Guard key
};
inline constexpr std::array<GuardSwitch, 3> kGuardSwitches = {{
    {"Flood guard", "flood"},
    {"Repeat guard", "repeat"},
    {"Words inside lines", "wxwords"},
}};

// The mode in force: word-x inside lines' from the program's state, the
// others as stored (the room's commands store theirs at once).
GuardMode GuardModeNow(const ProgramState& state, SettingsStore& guard, const GuardSwitch& which);
// Stores `mode` and has the handler take it up; nothing is said in the room.
void SetGuardModeNow(ProgramState& state, SettingsStore& guard, ChatLineHandler& handler,
                     const GuardSwitch& which, GuardMode mode);

}  // namespace vornic
