/*
 * Turns the owner's raid commands and the guards' catches into changes of the shared RaidWatch,
 * and tells the room, the log and the windows when a raid starts or ends. No state is kept here:
 * the settings and the running raid live in services.raid. An automatic start takes two calls,
 * NoteCatch, which may switch the raid on, and then Started, which announces it. An end by command
 * and an end by EndIfQuiet both go through SayEnded, which closes the raid before speaking of it.
 */
#include "commands/raid_mode.h"

#include "commands/replies.h"
#include "state/text.h"

namespace vornic::raid_mode {
namespace {

std::string Number(int value) { return std::to_string(value); }

// Adding a half before the cast cuts the fraction rounds to the nearest minute: 89 s gives 1, 90 s
// gives 2, and 20 s gives 0.
std::string Minutes(double seconds) {
  return Number(static_cast<int>(seconds / 60 + 0.5));
}

void TellBar(StepServices& services, bool raiding) { services.parts.windows.TellRaidMode(raiding); }

// Said in the raid's room, or the front room once that is gone.
void Announce(StepServices& services, WindowHandle room, std::string_view message) {
  const std::string notice = Notice(message);
  if (services.PostLine(notice, room)) return;
  // With the front room as the raid's own room a second try would repeat the first, so the message
  // goes straight to the log.
  if (room != kFrontRoom && services.PostLine(notice, kFrontRoom)) return;
  services.parts.log.Record(LogEvent::NoticeDropped, "", Joined({"room gone: ", message}));
}

// Case numbers would join here: the raid's start, end and catches as one
// case, once the log gives cases their numbers.
void SayStarted(StepServices& services, WindowHandle room, std::string_view how) {
  const RaidSettings& settings = services.raid.settings;
  services.parts.log.Record(LogEvent::RaidStart, "", std::string(how));
  Announce(services, room,
           Joined({"Raid mode is on: the guards act at once, newcomers are caught on a first "
                   "paste or repeat, until [ ",
                   Number(settings.quiet), " ] quiet min"}));
  TellBar(services, true);
}

void SayEnded(StepServices& services, std::string_view how) {
  // End comes first because it hands back the length, catches and room while clearing the raid;
  // the log and the notice below are built from that copy.
  const RaidWatch::Ended ended = services.raid.End(services.parts.host.MonotonicSeconds());
  services.parts.log.Record(LogEvent::RaidEnd, "",
                            Joined({how, ", ", Minutes(ended.seconds), " min, ",
                                    Number(ended.catches), " catches"}));
  Announce(services, ended.room, Joined({"Raid mode is off: ", how}));
  TellBar(services, false);
}

std::string StateText(const RaidWatch& raid, std::string_view is) {
  const RaidSettings& settings = raid.settings;
  // Starting a raid by hand leaves settings.mode as it was, so "on" has to be read from the raid
  // itself and not from the switch.
  const std::string_view word =
      raid.Active() && raid.ByHand() ? "on" : RaidSwitchWord(settings.mode);
  std::string text = Joined({"Raid mode ", is, " [ ", word, " ]"});
  if (settings.mode == RaidSwitch::Auto || raid.Active()) {
    text += Joined({": [ ", Number(settings.members), " ] members caught within [ ",
                    Number(settings.minutes), " ] min start it, [ ", Number(settings.quiet),
                    " ] quiet min end it; newcomers first seen within [ ",
                    Number(settings.newcomer), " ] min"});
  }
  if (raid.Active()) text += "; raiding now";
  return text;
}

void TellRaid(Step& step, const std::string&) { step.Post(StateText(step.Raid(), "is")); }

void SetRaid(Step& step, const std::string& argument) {
  RaidWatch& raid = step.Raid();
  StepServices& services = step.Services();
  const std::optional<RaidSwitch> mode = ParseRaidSwitch(argument);
  if (!mode) {
    // Text that is no switch word is tried as numbers, on top of the present settings; if that
    // fails too, nothing is changed or saved.
    const auto set = ParseRaidNumbers(LowerText(TrimBlanks(argument)), raid.settings);
    if (!set) {
      step.Post("Raid mode: auto, on, off, or members, minutes, quiet minutes and newcomer "
                "minutes, as in !raid 3 2 5 10");
      return;
    }
    // New numbers also apply to a raid under way: with quiet cut from 10 to 5 and the last catch 6
    // minutes ago, an automatic raid ends at the next EndIfQuiet.
    raid.settings = *set;
    WriteRaidSettings(step.GuardSettings(), raid.settings);
    step.Post(StateText(raid, "is now"));
    return;
  }
  const double now = step.Host().MonotonicSeconds();
  switch (*mode) {
    case RaidSwitch::On:
      // By hand: it holds until "!raid off" or "!raid auto".
      if (!raid.Active()) {
        // Neither way of switching on touches or saves settings.mode, so once the raid ends the
        // earlier off or auto is in force again.
        raid.Start(step.Line().said.room, now, true);
        SayStarted(services, step.Line().said.room, "by hand");
        return;
      }
      raid.HoldByHand(true);
      break;
    case RaidSwitch::Auto:
      // The quiet time runs from the last catch, not from this command: a held raid whose last
      // catch is older than the quiet minutes ends at the next EndIfQuiet.
      raid.settings.mode = RaidSwitch::Auto;
      WriteRaidSettings(step.GuardSettings(), raid.settings);
      // A raid held by hand now ends by itself after its quiet minutes.
      if (raid.Active()) raid.HoldByHand(false);
      break;
    case RaidSwitch::Off:
      raid.settings.mode = RaidSwitch::Off;
      WriteRaidSettings(step.GuardSettings(), raid.settings);
      if (raid.Active()) {
        SayEnded(services, "by hand");
        return;
      }
      break;
  }
  step.Post(StateText(raid, "is now"));
}

void NoteSender(Step& step, const std::string&) {
  const ChatLine& said = step.Line().said;
  // The name must be the one the repeat guard passes to Newcomer, which is also CountsAgainst of
  // the line; under another name the sender would look unseen.
  step.Raid().NoteLine(CountsAgainst(said), said.readAt);
}

constexpr StepRow kRows[] = {
    {"!raid", TellRaid, "Tells whether raid mode is on, automatic or off"},
    {"!raid *", SetRaid,
     "Raid mode: auto starts it when many are caught at once, on, off, or its numbers "
     "(!raid 3 2 5 10)",
     true},
    {"", NoteSender, ""},
};

}  // namespace

// On true the raid is already active, though the room has not been told yet.
bool NoteCatch(Step& step, const std::string& name) {
  return step.Raid().NoteCatch(name, step.Line().said.room, step.Host().MonotonicSeconds());
}

void Started(Step& step) {
  const RaidSettings& settings = step.Raid().settings;
  SayStarted(step.Services(), step.Line().said.room,
          Joined({"auto: ", Number(settings.members), " members caught within ",
                  Number(settings.minutes), " min"}));
}

void EndIfQuiet(StepServices& services) {
  RaidWatch& raid = services.raid;
  // A raid held by hand, or no raid at all, gives false here, so the timer may call this at any
  // time.
  if (!raid.QuietSince(services.parts.host.MonotonicSeconds())) return;
  SayEnded(services, Joined({"[ ", Number(raid.settings.quiet), " ] quiet min"}));
}

constexpr StepGroup kSteps{kRows};

}  // namespace vornic::raid_mode
