#pragma once
// The state of the running program: the two lists (and the words that never
// count for word-x, and the trusted members), the three counters and the
// two flags. Lists, counters
// and flags are read and changed in place by the handlers and the Lists
// window, one turn at a time (app/turn_queue.h).
#include <string>
#include <vector>

#include "state/guard_mode.h"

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
  // Lists that live in the user's folder alone: the words that never count
  // for word-x ("word-allow.txt") and the trusted members ("trusted.txt");
  // empty: none.
  std::string allow;
  std::string trusted;
  // The places links may point at ("link-allow.txt"); empty: none.
  std::string linkAllow;
};

struct ProgramState {
  StringList wordList;
  StringList permiList;
  StringList allowedWords;  // never count for word-x inside lines
  StringList trustedNames;  // no catch of the guard's ignores them
  StringList linkPlaces;    // the link guard never catches a link to them
  Counter wordCounter{"word"};
  Counter permiCounter{"permi"};
  Counter ignoreCounter{"ignore"};
  bool wordxEnabled = false;
  bool commandsShown = false;
  // Whether word-x finds words inside lines (on), only logs what it would
  // find there while whole lines are caught (watch), or catches whole lines
  // only (off): the owner's switch, stored (the handler reads it at start),
  // unlike the two flags above.
  GuardMode wordxInLines = GuardMode::Off;
};

}  // namespace vornic
