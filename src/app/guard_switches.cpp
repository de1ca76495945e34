/*
 * Reads and changes a guard's mode, which one switch keeps in the program's state and the others
 * only in the settings.
 */
#include "app/guard_switches.h"

#include "commands/guard_numbers.h"

namespace vornic {
namespace {

bool IsWordxInLines(const GuardSwitch& which) { return std::string_view(which.key) == "wxwords"; }

}  // namespace

GuardMode GuardModeNow(const ProgramState& state, SettingsStore& guard, const GuardSwitch& which) {
  return IsWordxInLines(which) ? state.wordxInLines : ReadGuardMode(guard, which.key);
}

void SetGuardModeNow(ProgramState& state, SettingsStore& guard, ChatLineHandler& handler,
                     const GuardSwitch& which, GuardMode mode) {
  WriteGuardMode(guard, which.key, mode);
  if (IsWordxInLines(which)) state.wordxInLines = mode;
  // Comes last, so the handler finds the stored mode and the state already changed.
  handler.GuardSettingsChanged();
}

}  // namespace vornic
