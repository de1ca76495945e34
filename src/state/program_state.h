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

struct ListPaths {
  std::string word = "C:\\windows\\word.txt";
  std::string permi = "C:\\windows\\permi.txt";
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
