#include "ui/program_windows.h"

#include "ui/main_window.h"

namespace vornic {

// The stats and commands windows are not built yet: Stats leaves the bar as
// it is and "!cmds" only switches its flag and answers.
void ProgramWindows::OpenStats() {}
void ProgramWindows::ShowCommandsWindow() {}
void ProgramWindows::HideCommandsWindow() {}

}  // namespace vornic
