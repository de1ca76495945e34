#pragma once
// What the guards that judge a line by what it holds (links, capitals,
// mass mentions) do with a find: the same steps in the same order for each.
#include <string>
#include <string_view>

#include "commands/step.h"

namespace vornic {

struct ContentFind {
  std::string_view rule;       // "links": the log's name of the rule
  LogEvent event;              // LogEvent::LinkCatch
  std::string detail;          // "a web address": told to the room, so never the text found
  int minutes;                 // how long he is ignored
  std::string_view announced;  // "posting links"
};

// The find in the line at hand, against the member whose text it is: the
// owner's lines never lead to a catch, nor does any line while no one
// welcome window names the owner; a line another member's text may have
// made catches nobody (the log says so); a member whose guard ignore still
// lasts is not caught again; then a trusted member is spared, a guard that
// watches only logs, and a guard that is on catches (Step::GuardCatch).
void CatchContent(Step& step, GuardMode mode, const ContentFind& find);

}  // namespace vornic
