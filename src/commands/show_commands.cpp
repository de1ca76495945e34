#include "commands/show_commands.h"

namespace vornic::show_commands {
namespace {

void Toggle(Step& step, const std::string&) {
  ProgramState& state = step.Program();
  if (state.commandsShown) {
    state.commandsShown = false;
    step.Windows().HideCommandsWindow();
    step.Post("Hiding commands");
  } else {
    step.Windows().ShowCommandsWindow();
    state.commandsShown = true;
    step.Post("Showing commands");
  }
}

constexpr StepRow kRows[] = {
    {"!cmds", Toggle, "Shows/hides commands window"},
    {"!exit", nullptr, "Exits Vornic (WHY?" "?)"},
};

}  // namespace

constexpr StepGroup kSteps{kRows};

}  // namespace vornic::show_commands
