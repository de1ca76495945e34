#include "commands/content_catch.h"

namespace vornic {

void CatchContent(Step& step, GuardMode mode, const ContentFind& find) {
  const ChatLine& said = step.Line().said;
  const std::string& member = CountsAgainst(said);
  // Asked only on a find, not for every line.
  const std::string owner = step.Host().OwnerScreenName();
  if (owner.empty() || member == owner) return;
  const std::string what = Joined({find.rule, ": ", find.detail});
  // Neither the name the line shows, who may never have said it, nor the
  // member before it, who may not have either (docs/BEHAVIOUR.md, "Whose
  // line it is").
  if (!said.ownLine) {
    step.Log().Record(LogEvent::NotCaught, said.sender,
                      Joined({what, "; may be ", member, "'s text"}));
    return;
  }
  if (step.Timed().IsLifting(member)) return;
  // Their ignores lift as the repeat guard's do (the lift's file and event
  // are the repeat guard's).
  step.CatchFound(member, {mode, find.rule, find.event, find.detail, find.minutes, find.announced,
                           TimedEnds::Lift::Repeat});
}

}  // namespace vornic
