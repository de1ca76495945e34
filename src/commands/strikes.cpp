#include "commands/strikes.h"

#include <algorithm>

#include "state/calendar.h"
#include "state/text.h"

namespace vornic::strikes {
namespace {

std::string Number(int value) { return std::to_string(value); }

// "24h", or "2d" for whole days, as "!pxfor" takes them.
std::string HoursText(int hours) {
  return hours % 24 == 0 ? Joined({Number(hours / 24), "d"}) : Joined({Number(hours), "h"});
}

// What a rung does, for the log: "warned", "ignored for 10 min".
std::string RungDeed(Rung rung, int minutes, const StrikeSettings& settings) {
  switch (rung) {
    case Rung::Warning: return "warned";
    case Rung::Ignore: return Joined({"ignored for ", Number(minutes), " min"});
    case Rung::LongIgnore:
      return Joined({"ignored for ", Number(minutes * settings.longTimes), " min"});
    case Rung::PermiX: return Joined({"permi-x for ", HoursText(settings.permiHours)});
  }
  return "";
}

LogEvent RungEvent(Rung rung) {
  switch (rung) {
    case Rung::Warning: return LogEvent::Warning;
    case Rung::Ignore: return LogEvent::StrikeIgnore;
    case Rung::LongIgnore: return LogEvent::StrikeLongIgnore;
    case Rung::PermiX: return LogEvent::StrikePermiX;
  }
  return LogEvent::Warning;
}

// "strike 2 of 3"; the last rung is past the count.
std::string StrikeText(int strike) {
  return strike > kStrikesBeforePermi ? Joined({"strike ", Number(strike)})
                                      : Joined({"strike ", Number(strike), " of ",
                                                Number(kStrikesBeforePermi)});
}

void PermiXFor(Step& step, const Caught& caught, const std::string& logged, UndoStep struck) {
  const StrikeSettings& settings = step.Strikes().settings;
  step.Log().Record(caught.event, caught.name, caught.detail);
  step.Log().Record(LogEvent::StrikePermiX, caught.name, logged);
  std::string name = caught.name;
  std::vector<UndoStep> walked;
  if (step.SetIgnored(name, true, NameMatch::Exact) == IgnoreOutcome::Done) {
    walked.push_back({UndoStep::Kind::Ignored, name, UndoList::Permi, std::nullopt});
  }
  walked.push_back(std::move(struck));
  const std::int64_t end = step.Timed().EndAfter(std::int64_t{settings.permiHours} * 60);
  // Through the one list editor, as "!pxfor" puts a timed entry.
  step.Lists().AppendPermi(step.Line().said.room, std::move(walked), name, end, [&] {
    step.Post(Joined({"User [ ", name, " ] added to permi-x for [ ", HoursText(settings.permiHours),
                      " ] for ", caught.announced, ": ", StrikeText(kLastRung),
                      CaseTag(step.Log())}));
  });
}

}  // namespace

bool Ladder(Step& step, const Caught& caught) {
  StrikeBook& book = step.Strikes();
  const StrikeSettings& settings = book.settings;
  if (settings.mode == GuardMode::Off) return false;
  const double now = step.Host().MonotonicSeconds();
  // One strike a line: a second guard's catch of the same line, or of a line
  // read before his strike, is the same offence (as one ignore is one catch).
  if (book.StruckSince(caught.name, step.Line().said.readAt)) {
    return settings.mode == GuardMode::On;
  }
  // In a raid the guards act at once: no warning (docs/BEHAVIOUR.md, "Raid
  // mode").
  const int atLeast = step.Raid().Active() ? static_cast<int>(Rung::Ignore) : 1;
  const StrikeBook::Given given = book.Give(caught.name, step.Timed().EndAfter(0), atLeast);
  book.NoteStruck(caught.name, now);
  const Rung rung = static_cast<Rung>(given.strike);
  const std::string logged =
      Joined({LogEventName(caught.event), ": ", caught.detail, ", ", StrikeText(given.strike), ", ",
              RungDeed(rung, caught.minutes, settings)});
  const UndoStep struck{UndoStep::Kind::Struck, caught.name, UndoList::Permi, given.before};
  if (settings.mode == GuardMode::Watch) {
    // Counted as it would be, so the log shows the rung each catch would
    // reach; the catch then ignores as without strikes.
    step.Log().Record(LogEvent::WouldStrike, caught.name, logged);
    return false;
  }
  switch (rung) {
    case Rung::Warning: {
      step.Log().Record(caught.event, caught.name, caught.detail);
      // A warning is no ignore: his lines go on being read. It is told at
      // most once a minute, so that no line of his brings a notice each.
      const bool told = !book.WarnedWithin(caught.name, now);
      step.Log().Record(LogEvent::Warning, caught.name,
                        told ? logged : Joined({logged, "; not told again within a minute"}));
      step.Journal(LogEventName(LogEvent::Warning), {struck});
      if (!told) return true;
      book.NoteWarned(caught.name, now);
      step.Post(Joined({"User [ ", caught.name, " ] please stop ", caught.announced, ": ",
                        Number(given.strike), " of ", Number(kStrikesBeforePermi),
                        CaseTag(step.Log())}));
      return true;
    }
    case Rung::Ignore:
    case Rung::LongIgnore: {
      const int minutes =
          rung == Rung::Ignore ? caught.minutes : caught.minutes * settings.longTimes;
      step.Log().Record(RungEvent(rung), caught.name, logged);
      step.IgnoreFor(caught.name, caught.event, caught.detail, minutes, caught.announced,
                     caught.lift, caught.shown,
                     Joined({": ", StrikeText(given.strike), ", ", Number(minutes), " min"}),
                     {struck}, caught.notice);
      return true;
    }
    case Rung::PermiX: PermiXFor(step, caught, logged, struck); return true;
  }
  return true;
}

namespace {

std::string StateText(const StrikeSettings& settings, std::string_view are) {
  const std::string mode = Joined({"Strikes ", are, " [ ", GuardModeWord(settings.mode), " ]"});
  if (settings.mode == GuardMode::Off) return mode;
  return Joined({mode, ": a warning, then the guard's minutes, then [ ", Number(settings.longTimes),
                 " ] times as long, then permi-x for [ ", Number(settings.permiHours),
                 " ] h; one fades every [ ", Number(settings.fadeHours), " ] h"});
}

void TellStrikes(Step& step, const std::string&) {
  step.Post(StateText(step.Strikes().settings, "are"));
}

void TellMember(Step& step, const std::string& name) {
  StrikeBook& book = step.Strikes();
  const std::int64_t now = step.Timed().EndAfter(0);
  const int strikes = book.Count(name, now);
  if (strikes == 0) {
    step.Post(Joined({"User [ ", name, " ] has no strikes"}));
    return;
  }
  step.Post(Joined({"User [ ", name, " ] has [ ", Number(strikes), " ] ",
                    strikes == 1 ? "strike" : "strikes", "; the next fades at ",
                    FormatMinute(*book.NextFade(name, now))}));
}

void SetStrikes(Step& step, const std::string& argument) {
  StrikeSettings& settings = step.Strikes().settings;
  if (const std::optional<GuardMode> mode = ParseGuardMode(argument)) {
    settings.mode = *mode;
    WriteStrikeSettings(step.GuardSettings(), settings);
    step.Post(StateText(settings, "are now"));
    return;
  }
  if (const std::optional<StrikeSettings> set = ParseStrikeNumbers(argument, settings)) {
    settings = *set;
    WriteStrikeSettings(step.GuardSettings(), settings);
    step.Post(StateText(settings, "are now"));
    return;
  }
  TellMember(step, std::string(TrimBlanks(argument)));
}

constexpr StepRow kRows[] = {
    {"!strikes", TellStrikes, "Tells whether strikes are on, watching or off"},
    {"!strikes *", SetStrikes,
     "Strikes: on, watch, off, or their numbers (!strikes 6 24 24); a name tells his strikes",
     true},
};

}  // namespace

constexpr StepGroup kSteps{kRows};

}  // namespace vornic::strikes
