#include "commands/step.h"

#include <utility>

#include "commands/ignore_record.h"
#include "commands/raid_mode.h"
#include "commands/replies.h"
#include "commands/strikes.h"
#include "commands/trusted_members.h"
#include "state/calendar.h"
#include "state/log_line.h"

namespace vornic {

std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) out += part;
  return out;
}

StepServices::StepServices(const StepParts& given)
    : parts(given),
      editor({parts.state, parts.settings, parts.lists, parts.host, parts.log, parts.timed,
              undo}),
      strikes(parts.strikes, ReadStrikeSettings(parts.guard)),
      raid(ReadRaidSettings(parts.guard)) {}

bool StepServices::PostLine(const std::string& line, WindowHandle room) {
  if (!parts.host.PostChatLine(room, line)) return false;
  echoes.Record(line);
  return true;
}

void Step::Post(std::string_view message) {
  const std::string notice = Notice(message);
  if (!PostLine(notice, line_.said.room)) {
    Log().Record(LogEvent::NoticeDropped, "", Joined({"room gone: ", message}));
  }
}

bool Step::IsOwner(const std::string& sender) {
  // With no welcome window the owner's name is empty, and that is nobody.
  const std::string owner = Host().OwnerScreenName();
  return !owner.empty() && owner == sender;
}

std::string_view Step::RandomTail(const std::array<std::string_view, 5>& table) {
  const auto k = static_cast<std::size_t>(RandomUpTo(services_.parts.random, "5"));
  return table[k - 1];
}

IgnoreOutcome Step::Walk(std::string& name, bool ignored, NameMatch match) {
  const IgnoreOutcome outcome = ignored ? Host().IgnoreRoomMember(line_.said.room, name, match)
                                        : Host().UnignoreRoomMember(line_.said.room, name, match);
  const double now = Host().MonotonicSeconds();
  if (!ignored) return outcome;
  if (outcome == IgnoreOutcome::Done) {
    services_.ignores.Done(name, now);
  } else {
    // Only an exact pick's failure says something of that member: a typed
    // fragment that took nobody says nothing of whoever bears it.
    services_.ignores.Failed(name, outcome, match == NameMatch::Exact, now);
  }
  return outcome;
}

IgnoreOutcome Step::SetIgnored(std::string& name, bool ignored, NameMatch match) {
  const IgnoreOutcome outcome = Walk(name, ignored, match);
  RecordIgnore(Log(), ignored, outcome, name);
  // The owner's word on a member ("!x", "!unx", "!px", "!unpx") is never
  // undone by a flood lift that was pending for him.
  if (match == NameMatch::Contains) Timed().DropLift(name);
  return outcome;
}

bool Step::CatchHeld(const std::string& name) {
  const std::optional<IgnoreMemory::Hold> hold =
      services_.ignores.HeldCatch(name, Host().MonotonicSeconds());
  if (!hold) return false;
  if (!hold->told) {
    Log().Record(LogEvent::CatchHeld, name,
                 Joined({hold->why, ": not caught for ",
                         std::to_string(static_cast<long long>(hold->left + 0.5)), " s"}));
  }
  return true;
}

bool Step::IgnoredSince(const std::string& name) const {
  return services_.ignores.IgnoredSince(name, line_.said.readAt);
}

void Step::GuardCatch(const std::string& sender, LogEvent event, const std::string& detail,
                      int minutes, std::string_view announced, TimedEnds::Lift lift,
                      std::string_view shown, std::string_view notice) {
  if (IgnoredSince(sender)) return;
  if (CatchHeld(sender)) return;
  bool raidBegins = false;
  {
    // Each member a case of his own: a paste catches several in one step.
    const CaseScope scope(Log());
    raidBegins = raid_mode::NoteCatch(*this, sender);
    const strikes::Caught caught{sender, event, detail, minutes, announced, lift, shown, notice};
    if (!strikes::Ladder(*this, caught)) {
      IgnoreFor(sender, event, detail, minutes, announced, lift, shown, {}, {}, notice);
    }
  }
  // Said once the member's case is closed: the raid is no case of his.
  if (raidBegins) raid_mode::Started(*this);
}

bool Step::IgnoreFor(const std::string& sender, LogEvent event, const std::string& detail,
                     int minutes, std::string_view announced, TimedEnds::Lift lift,
                     std::string_view shown, std::string_view tail, std::vector<UndoStep> more,
                     std::string_view notice) {
  const std::int64_t until = Timed().EndAfter(minutes);
  // His own entry, never one that merely holds his name.
  std::string name = sender;
  const IgnoreOutcome outcome = Walk(name, true, NameMatch::Exact);
  const bool done = outcome == IgnoreOutcome::Done;
  Log().Record(event, sender,
               done ? Joined({detail, ", until ", FormatMinute(until).substr(11)}) : detail);
  RecordIgnore(Log(), true, outcome, name);
  // Only an ignore that took effect is announced and later lifted: the room
  // is never told of one that did not happen. The log says why it failed.
  if (!done) {
    // A strike given stays undoable on its own.
    if (!more.empty()) Journal(LogEventName(event), std::move(more));
    return false;
  }
  std::vector<UndoStep> steps{{UndoStep::Kind::Ignored, name, UndoList::Permi, std::nullopt}};
  for (UndoStep& step : more) steps.push_back(std::move(step));
  Journal(LogEventName(event), std::move(steps));
  Timed().StartLift(name, line_.said.room, until, lift);
  if (!notice.empty()) {
    Post(Joined({"User [ ", name, " ] ", notice, tail, CaseTag(Log())}));
    return true;
  }
  Post(Joined({"User [ ", name, " ] ignored for ", announced, " ( ",
               shown.empty() ? std::string_view(detail) : shown, " )", tail, CaseTag(Log())}));
  return true;
}

void Step::CatchFound(const std::string& name, const GuardFind& find) {
  if (Spared(name, Joined({find.rule, ": ", find.detail}))) return;
  if (Watched(find.mode, name, find.rule, find.detail)) return;
  GuardCatch(name, find.event, find.detail, find.minutes, find.announced, find.lift, {},
             find.notice);
}

bool Step::Watched(GuardMode mode, const std::string& name, std::string_view rule,
                   const std::string& detail) {
  if (mode != GuardMode::Watch) return false;
  // The rule's part escaped, so that a reader splits it from the line at
  // the first tab whatever either holds (moderation_log.h).
  Log().Record(LogEvent::WouldCatch, name,
               Joined({rule, ": ", EscapeLogField(detail), "\t", line_.said.text}));
  return true;
}

bool Step::Spared(const std::string& name, const std::string& what) {
  if (!IsTrusted(Program(), name)) return false;
  Log().Record(LogEvent::Spared, name, what);
  return true;
}

void Step::Journal(std::string_view origin, std::vector<UndoStep> steps) {
  services_.undo.Record({line_.said.room, Host().MonotonicSeconds(), std::string(origin),
                         std::move(steps), Log().CaseNumber()});
}

}  // namespace vornic
