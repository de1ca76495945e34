#pragma once
// The state of the running program: the two lists, the three counters and
// the two flags. Lists, counters and flags are read and changed in place by
// the handlers; a pass over a list reads each entry by index when it gets
// there and stops at the list's current end, because a nested handler may
// change the list in the middle of the pass.
#include <string>
#include <vector>

namespace vornic {

using StringList = std::vector<std::string>;

// A decimal text counter mirrored under its settings key.
struct Counter {
  std::string key;
  std::string text = "0";
};

// The list files' usual place, and the user's own folder that takes a list
// over where that place cannot be written (see ListFile for the rule).
struct ListPaths {
  std::string word = "C:\\windows\\word.txt";
  std::string permi = "C:\\windows\\permi.txt";
  std::string userFolder;  // e.g. %LOCALAPPDATA%\Vornic; empty: none
};

struct ProgramState {
  StringList wordList;
  StringList permiList;
  Counter wordCounter{"word"};
  Counter permiCounter{"permi"};
  Counter ignoreCounter{"ignore"};
  bool wordxEnabled = false;
  bool commandsShown = false;
};

}  // namespace vornic
