#pragma once
// What a step of the handler's table sees of the line at hand, and the
// services it may use: post into the line's room, ignore through the room,
// a guard's catch with its log and its lift, the undo journal and the list
// editor. Each feature lives in a file of its own in this folder, holds its
// commands and its catch, and gives the one table its rows
// (step_table.cpp); it reaches the room only through a Step.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/chat_host.h"
#include "commands/echo_filter.h"
#include "commands/guard_numbers.h"
#include "commands/ignore_memory.h"
#include "commands/list_editor.h"
#include "commands/moderation_log.h"
#include "commands/raid_watch.h"
#include "commands/random_up_to.h"
#include "commands/strike_book.h"
#include "commands/timed_ends.h"
#include "commands/undo_journal.h"
#include "host/chat_line.h"
#include "state/list_file.h"
#include "state/program_state.h"
#include "state/settings_store.h"

namespace vornic {

// The parts of a notice, joined.
std::string Joined(std::initializer_list<std::string_view> parts);

// One line as its steps see it: the line as read, its text lowered and
// decoded once (the commands' patterns, the catches' readings), the sender
// as a catch may hand it back (notices and later catches; owner rights come
// only from the sender as read), and the two settings read at its start.
// What every step may ask of the line is kept here.
struct HandledLine {
  const ChatLine& said;
  std::u32string loweredPoints;
  std::string sender;
  std::string handle;
  std::string privateMessage;
  // Whether the owner typed it, once a step has asked.
  std::optional<bool> typedByOwner;
};

// What the handler is given; every reference must outlive it. `guard` holds
// the guards' settings (HKCU\Software\Vornic\Guard).
struct StepParts {
  ProgramState& state;
  SettingsStore& settings;
  ListFiles& lists;
  ChatHost& host;
  AppWindows& windows;
  ReservedHandlePassword& password;
  RandomSource& random;
  ModerationLog& log;
  TimedEnds& timed;
  SettingsStore& guard;
  // "strikes.txt" beside the lists; none: strikes last while Vornic runs.
  TimedNamesFile* strikes = nullptr;
};

// What every step shares from line to line: the parts, and the memory of
// the services (the echoes of our own notices, the recent ignores, the
// changes "!undo" takes back) and the one list editor.
struct StepServices {
  explicit StepServices(const StepParts& parts);
  // Posts a line into a room and notes it, so that its echo is not taken
  // for a command or caught. False when the room is not open.
  bool PostLine(const std::string& line, WindowHandle room);

  StepParts parts;
  EchoFilter echoes;
  IgnoreMemory ignores;
  UndoJournal undo;
  ListEditor editor;
  // The guards' catches go through these two (strike_book.h, raid_watch.h).
  StrikeBook strikes;
  RaidWatch raid;
};

// What a feature keeps from line to line (its settings, read once; its
// counters): made once, when the handler is.
class FeatureState {
 public:
  virtual ~FeatureState() = default;
  // The guards' settings were changed outside the room's commands (the
  // Lists window): a feature that keeps them reads them again.
  virtual void SettingsChanged() {}
};

class Step;

// One row of the table: an owner command (its pattern, on the lowered text;
// its argument starts where the "*" stands) or, with no pattern, a step
// that looks at every line.
struct StepRow {
  std::string_view pattern;
  void (*run)(Step& step, const std::string& argument);  // none: listed only
  std::string_view description;  // shown in the commands window
  // A command that names someone or something: a blank argument changes
  // nothing, so the command does not run at all.
  bool needsArgument = false;
};

// A feature's rows at one place of the table, and what the feature keeps
// (made from the services; the same maker in several groups makes one).
struct StepGroup {
  std::span<const StepRow> rows;
  std::unique_ptr<FeatureState> (*makeKept)(StepServices& services) = nullptr;
};

template <typename Kept>
std::unique_ptr<FeatureState> MakeKept(StepServices& services) {
  return std::make_unique<Kept>(services);
}

// One step's run on one line: the line, the services, and what its feature
// keeps.
class Step {
 public:
  Step(StepServices& services, HandledLine& line, FeatureState* kept)
      : services_(services), line_(line), kept_(kept) {}

  HandledLine& Line() { return line_; }
  // What the step's feature keeps: the type its group's maker makes.
  template <typename State>
  State& Kept() {
    return static_cast<State&>(*kept_);
  }

  ProgramState& Program() { return services_.parts.state; }
  SettingsStore& Settings() { return services_.parts.settings; }
  SettingsStore& GuardSettings() { return services_.parts.guard; }
  ChatHost& Host() { return services_.parts.host; }
  AppWindows& Windows() { return services_.parts.windows; }
  ReservedHandlePassword& Password() { return services_.parts.password; }
  ModerationLog& Log() { return services_.parts.log; }
  TimedEnds& Timed() { return services_.parts.timed; }
  UndoJournal& Undo() { return services_.undo; }
  ListEditor& Lists() { return services_.editor; }
  StrikeBook& Strikes() { return services_.strikes; }
  RaidWatch& Raid() { return services_.raid; }
  StepServices& Services() { return services_; }

  // A notice into the line's room; when the room is gone, the log says so.
  void Post(std::string_view message);
  // A line posted as it is, into `room`.
  bool PostLine(const std::string& line, WindowHandle room) {
    return services_.PostLine(line, room);
  }
  // Whether `sender` is the owner, read afresh (docs/BEHAVIOUR.md, "Who is
  // the owner, and when").
  bool IsOwner(const std::string& sender);
  std::string_view RandomTail(const std::array<std::string_view, 5>& table);

  // Has the AOL client ignore (or unignore) the member in the line's room,
  // remembers what came of it and records it in the log. `name` comes back
  // as the taken entry's full name when one was taken.
  IgnoreOutcome SetIgnored(std::string& name, bool ignored, NameMatch match = NameMatch::Contains);
  // True when a catch of `name` is held, because an ignore did not take
  // effect lately (docs/BEHAVIOUR.md, "Catches that cannot ignore"): the
  // catch does nothing, and the first held catch of a hold says why in the
  // log.
  bool CatchHeld(const std::string& name);
  // Whether `name`'s ignore was done after the line was read (one catch per
  // ignore).
  bool IgnoredSince(const std::string& name) const;
  // A guard's catch of `name` ("flood", "repeat", "paste"), announced as
  // `announced` ("ignored for flooding ( 6 lines in 10 s )"): his own entry
  // ignored for `minutes`, the catch and its outcome logged with `detail`;
  // only an ignore that took effect is announced and later lifted. It counts
  // toward raid mode, and while strikes are on it gives a strike, whose rung
  // decides what is done (docs/BEHAVIOUR.md, "Strikes"). `shown`, when
  // given, stands for `detail` in the room's notice; `notice`, when given,
  // is announced after "User [ name ] " instead ("ignored: his name poses as
  // Kay Owner").
  void GuardCatch(const std::string& name, LogEvent event, const std::string& detail,
                  int minutes, std::string_view announced, TimedEnds::Lift lift,
                  std::string_view shown = {}, std::string_view notice = {});
  // The ignore of such a catch past the strikes: as above, the notice ended
  // by `tail`, and `more` noted for "!undo" with the ignore. True when the
  // ignore took effect.
  bool IgnoreFor(const std::string& name, LogEvent event, const std::string& detail,
                 int minutes, std::string_view announced, TimedEnds::Lift lift,
                 std::string_view shown, std::string_view tail, std::vector<UndoStep> more,
                 std::string_view notice = {});
  // What a guard found against a member, and what its catch does.
  struct GuardFind {
    GuardMode mode;           // the guard's: watching only logs the catch
    std::string_view rule;    // "flood", as the log's spared and would-catch lines name it
    LogEvent event;           // flood-catch
    std::string detail;       // "6 lines in 5 s"
    int minutes;              // his ignore's
    std::string_view announced;  // "flooding"
    TimedEnds::Lift lift;
    std::string_view notice{};   // as GuardCatch's
  };
  // The catch every guard makes of what it found: a trusted member spared,
  // a watching guard's catch only logged, else GuardCatch.
  void CatchFound(const std::string& name, const GuardFind& find);
  // True when the guard is watching: the catch of `name` by `rule`
  // ("flood") is only logged as `would-catch`, with `detail` and the line.
  bool Watched(GuardMode mode, const std::string& name, std::string_view rule,
               const std::string& detail);
  // True when `name` is trusted: the catch `what` is spared, and logged so.
  bool Spared(const std::string& name, const std::string& what);
  // Notes a change of the line's, for "!undo"; `origin` is the event that
  // made it.
  void Journal(std::string_view origin, std::vector<UndoStep> steps);

 private:
  // The ignore itself, remembered but not logged.
  IgnoreOutcome Walk(std::string& name, bool ignored, NameMatch match);

  StepServices& services_;
  HandledLine& line_;
  FeatureState* kept_;
};

}  // namespace vornic
