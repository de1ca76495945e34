#pragma once
// Strikes' commands ("!strikes", "!strikes *") and the ladder a guard's
// catch goes through (docs/BEHAVIOUR.md, "Strikes"); the book itself is
// strike_book.h.
#include <string>
#include <string_view>

#include "commands/step.h"

namespace vornic::strikes {

// A guard's catch as Step::GuardCatch was handed it.
struct Caught {
  const std::string& name;
  LogEvent event;
  const std::string& detail;
  int minutes;
  std::string_view announced;
  TimedEnds::Lift lift;
  std::string_view shown;
  std::string_view notice;  // the ignore's own notice, if it has one
};

// True when the ladder dealt with the catch (strikes on); false when the
// catch is to ignore as without strikes (off, or watching: the strike is
// then only counted and logged as would-strike).
bool Ladder(Step& step, const Caught& caught);

// "!strikes" and "!strikes *", after "!undo".
extern const StepGroup kSteps;

}  // namespace vornic::strikes
