/*
 * Carries out the owner's two ignore commands: each row passes the typed name to a handler, which
 * asks the room list for the change, tells the timed state of it and posts a random reply.
 */
#include "commands/ignore_commands.h"

#include "commands/replies.h"
#include "state/counter.h"

namespace vornic::ignore_commands {
namespace {

void IgnoreByCommand(Step& step, const std::string& typed) {
  std::string name = typed;
  // Only an ignore that took effect gets an undo step; the timed state, the counter and the reply
  // follow whatever the outcome.
  if (step.SetIgnored(name, true) == IgnoreOutcome::Done) {
    step.Journal(LogEventName(LogEvent::Command),
                 {{UndoStep::Kind::Ignored, name, UndoList::Permi, std::nullopt}});
  }
  step.Timed().OwnerIgnored(name);
  IncrementCounter(step.Program().ignoreCounter, step.Settings());
  const std::string_view tail = step.RandomTail(IgnoreReplies);
  step.Post(Joined({"User [ ", name, tail}));
}

void UnignoreByCommand(Step& step, const std::string& typed) {
  std::string name = typed;
  step.SetIgnored(name, false);
  step.Timed().OwnerUnignored(name);
  const std::string_view tail = step.RandomTail(UnignoreReplies);
  step.Post(Joined({"User [ ", name, tail}));
}

constexpr StepRow kRows[] = {
    {"!x *", IgnoreByCommand, "Ignore someone", true},
    {"!unx *", UnignoreByCommand, "Unignore someone", true},
};

}  // namespace

constexpr StepGroup kSteps{kRows};

}  // namespace vornic::ignore_commands
