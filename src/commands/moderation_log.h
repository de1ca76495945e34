#pragma once
// The moderation log: what Vornic did, to whom and when, kept for the owner
// on this machine only. Nothing of it is posted into the room, and the room
// sees the same whether the log works or not.
//
// What each event records (name: the screen name it concerns, or empty):
//   event        name                              detail
//   start        ""                                the program's version
//   exit         ""                                ""
//   command      the owner (the line's sender)     the line as typed
//   command-unseen the owner (the line's sender)   the line: it was never in the
//                                                  owner's input box, and ran nothing
//   permi-catch  the member caught                 the permi-x entry
//   word-catch   the member caught                 the word-x entry, escaped as a
//                                                  field is (log_line.h); for a
//                                                  find inside a line, then a tab
//                                                  and the line
//   ignore,      the member's full name from the   that full name
//   unignore     room list                         (only when his box reached its state)
//   ignore-failed, the full name when an entry     the name, ": " and why
//   unignore-failed was taken, else ""              ("no entry taken", "no member
//                                                  window", "box unchanged", "room gone")
//   notice-dropped ""                              "room gone: " and the notice
//   list-add,    the item on permi-x and the       "permi ", "word ", "allow " (the
//   list-remove  trusted; "" on word-x, the        words that never count for
//                allowed words and link places     word-x), "trust " or "link-allow ",
//                                                  then the item
//   list-expire  the permi-x entry that ended      "" ("late": it ended while
//                                                  Vornic was not running)
//   flood-catch  the member caught                 "N lines in S s", with ", until
//                                                  HH:MM" when his ignore took effect
//   catch-held   the member not caught             why, and for how long (once a hold)
//   flood-lift   the member unignored              "", "late", "not in the room",
//                                                  "ignore kept"
//   repeat-catch the member caught                 "N times in S s", with ", until
//                                                  HH:MM" when his ignore took effect
//   paste-catch  each member caught                "N members in 12 s", the same
//   repeat-lift  as flood-lift, for both
//   undo         the member or item concerned      what was undone, as the notice
//                                                  says it, and " (" the event that
//                                                  made the change ")"
//   spared       a trusted member                  the catch he was spared: "word-x: "
//                                                  and the entry, "flood: ", "repeat: "
//                                                  or "paste: " and its numbers, or
//                                                  "links: ", "caps: ", "mentions: "
//                                                  and what was found
//   not-caught   the name the line showed          a catch's find in a line another
//                                                  member's text may have made:
//                                                  "word-x: " and the entry (or "links: ",
//                                                  "caps: ", "mentions: " and what was
//                                                  found), "; may be " and that
//                                                  member's name ", text"
//   would-catch  the member a guard in watch mode  the guard's rule ("flood: ",
//                would have caught                 "repeat: ", "paste: ", "word-x: ",
//                                                  "links: ", "caps: ", "mentions: ")
//                                                  and its numbers or entry, escaped
//                                                  as a field is, then a tab and
//                                                  the line
//   link-catch   the member caught                 what the line held ("a web
//                                                  address", "an aol:// keyword"),
//                                                  never the link itself, with ",
//                                                  until HH:MM" when his ignore took effect
//   caps-catch   the member caught                 "N% capitals in L letters", the same
//   mention-catch the member caught                "N members named", the same
//   warning,     the member given a strike          the catch's rule and numbers
//   strike-ignore,                                  ("flood: 6 lines in 10 s"), then
//   strike-long-ignore,                             ", strike N of 3" and what it
//   strike-permi-x                                  did; a warning not told again
//                                                  within its minute says so
//   would-strike the member, while strikes watch   the same, as it would be
//   raid-start   ""                                "auto: N members caught in M
//                                                  min" or "by hand"
//   raid-end     ""                                "auto: Q quiet min" or "by
//                                                  hand", its minutes and catches
//   lookalike-catch  the member whose name poses   "poses as " and the name, then
//                as the owner's or a trusted one's ", until HH:MM" when ignored
//   handle       the owner                         the new handle
//   save-failed  ""                                the list file not saved
// A password, typed or stored, is never given to the log.
//
// Case numbers (docs/BEHAVIOUR.md, "Case numbers"): a line of an event that
// acts on a member (LogEventOpensCase) carries the number of its case in a
// sixth field, "#41", after the detail; the other lines keep their five
// fields, and so do the logs written before there were cases. The lines of
// one action (a catch and its ignore; "!px" with its ignore and its
// list-add; one lift; one undo) share one number: every such line recorded
// between OpenCase and CloseCase (a CaseScope) belongs to the open case,
// which gets its number at the first of them (or when CaseNumber asks for
// it), counting up across days and restarts, never used twice. A line
// recorded with no case open is a case of its own.
//
// Contract: Record never throws, never dispatches events and makes one
// attempt at most: a log that cannot be written loses that event silently
// and at once, so the guard goes on exactly as without a log. `name` and
// `detail` are UTF-8 and may hold any text; the log keeps each on its line
// and in its field.
#include <cstdint>
#include <string>
#include <string_view>

namespace vornic {

enum class LogEvent {
  Start,
  Exit,
  Command,
  PermiCatch,
  WordCatch,
  Ignore,
  Unignore,
  IgnoreFailed,
  UnignoreFailed,
  NoticeDropped,
  ListAdd,
  ListRemove,
  Handle,
  SaveFailed,
  ListExpire,
  FloodCatch,
  FloodLift,
  CatchHeld,
  CommandUnseen,
  RepeatCatch,
  PasteCatch,
  RepeatLift,
  Spared,
  Undo,
  NotCaught,
  WouldCatch,
  LinkCatch,
  CapsCatch,
  MentionCatch,
  Warning,
  StrikeIgnore,
  StrikeLongIgnore,
  StrikePermiX,
  WouldStrike,
  RaidStart,
  RaidEnd,
  LookalikeCatch,
};

// The event as the log writes it.
constexpr std::string_view LogEventName(LogEvent event) {
  switch (event) {
    case LogEvent::Start: return "start";
    case LogEvent::Exit: return "exit";
    case LogEvent::Command: return "command";
    case LogEvent::PermiCatch: return "permi-catch";
    case LogEvent::WordCatch: return "word-catch";
    case LogEvent::Ignore: return "ignore";
    case LogEvent::Unignore: return "unignore";
    case LogEvent::IgnoreFailed: return "ignore-failed";
    case LogEvent::UnignoreFailed: return "unignore-failed";
    case LogEvent::NoticeDropped: return "notice-dropped";
    case LogEvent::ListAdd: return "list-add";
    case LogEvent::ListRemove: return "list-remove";
    case LogEvent::Handle: return "handle";
    case LogEvent::SaveFailed: return "save-failed";
    case LogEvent::ListExpire: return "list-expire";
    case LogEvent::FloodCatch: return "flood-catch";
    case LogEvent::FloodLift: return "flood-lift";
    case LogEvent::CatchHeld: return "catch-held";
    case LogEvent::CommandUnseen: return "command-unseen";
    case LogEvent::RepeatCatch: return "repeat-catch";
    case LogEvent::PasteCatch: return "paste-catch";
    case LogEvent::RepeatLift: return "repeat-lift";
    case LogEvent::Spared: return "spared";
    case LogEvent::Undo: return "undo";
    case LogEvent::NotCaught: return "not-caught";
    case LogEvent::WouldCatch: return "would-catch";
    case LogEvent::LinkCatch: return "link-catch";
    case LogEvent::CapsCatch: return "caps-catch";
    case LogEvent::MentionCatch: return "mention-catch";
    case LogEvent::Warning: return "warning";
    case LogEvent::StrikeIgnore: return "strike-ignore";
    case LogEvent::StrikeLongIgnore: return "strike-long-ignore";
    case LogEvent::StrikePermiX: return "strike-permi-x";
    case LogEvent::WouldStrike: return "would-strike";
    case LogEvent::RaidStart: return "raid-start";
    case LogEvent::RaidEnd: return "raid-end";
    case LogEvent::LookalikeCatch: return "lookalike-catch";
  }
  return "";
}

// Whether a line of `event` acts on a member (or an entry of a list), and
// so carries a case number.
constexpr bool LogEventOpensCase(LogEvent event) {
  switch (event) {
    case LogEvent::PermiCatch:
    case LogEvent::WordCatch:
    case LogEvent::Ignore:
    case LogEvent::Unignore:
    case LogEvent::IgnoreFailed:
    case LogEvent::UnignoreFailed:
    case LogEvent::ListAdd:
    case LogEvent::ListRemove:
    case LogEvent::ListExpire:
    case LogEvent::FloodCatch:
    case LogEvent::FloodLift:
    case LogEvent::RepeatCatch:
    case LogEvent::PasteCatch:
    case LogEvent::RepeatLift:
    case LogEvent::Warning:
    case LogEvent::StrikeIgnore:
    case LogEvent::StrikeLongIgnore:
    case LogEvent::StrikePermiX:
    case LogEvent::LinkCatch:
    case LogEvent::CapsCatch:
    case LogEvent::MentionCatch:
    case LogEvent::LookalikeCatch:
    case LogEvent::Undo: return true;
    default: return false;
  }
}

class ModerationLog {
 public:
  virtual ~ModerationLog() = default;
  virtual void Record(LogEvent event, const std::string& name,
                      const std::string& detail) = 0;
  // A case opens for the lines recorded until it closes; cases nest, the
  // inner one a case of its own. A log without case numbers ignores them.
  virtual void OpenCase() {}
  virtual void CloseCase() {}
  // The open case's number, given it now when it has none; 0 with no case
  // open or no numbers kept.
  virtual std::int64_t CaseNumber() { return 0; }
};

// A case open for the scope's life.
class CaseScope {
 public:
  explicit CaseScope(ModerationLog& log) : log_(log) { log_.OpenCase(); }
  ~CaseScope() { log_.CloseCase(); }
  CaseScope(const CaseScope&) = delete;
  CaseScope& operator=(const CaseScope&) = delete;

 private:
  ModerationLog& log_;
};

// " #41" for a notice of the open case, once the case has logged its first
// line (asked before, it would number a case that changes nothing); "" when
// the log keeps no numbers.
inline std::string CaseTag(ModerationLog& log) {
  const std::int64_t number = log.CaseNumber();
  return number > 0 ? " #" + std::to_string(number) : std::string();
}

}  // namespace vornic
