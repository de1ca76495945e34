#pragma once
// What the Report window shows, read from the moderation logs of the last
// kLogKeepDays days: Vornic's actions per day and per hour by kind, the
// members caught most, the word-x entries by how often they caught, the
// listed entries that caught nothing, and the totals. Kept apart from the
// window so that it is read and counted natively.
//
// The logs only grow (one append a line), so each file is read once and
// then only from where the last read ended; a file that is not the one
// read before (shorter, or its bytes before that end changed: made anew,
// or mended by hand) is read again whole. A line that does not read as a
// log line is skipped and counted, never guessed at; a day without a file
// is a day with nothing. A line may carry its case number in a sixth field
// (commands/moderation_log.h); the logs from before case numbers read as
// they did.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "state/calendar.h"
#include "state/log_store.h"
#include "state/program_state.h"

namespace vornic {

// The kinds of action counted, in the charts' order. A new kind goes at the
// end, so that the counts of those before keep their places.
enum class ReportKind {
  WordX, PermiX, Flood, Repeat, OwnerIgnore, ListChange, Links, Caps, Mentions, Lookalike
};
inline constexpr int kReportKinds = 10;
inline constexpr std::array<std::string_view, kReportKinds> kReportKindNames = {
    "word-x", "permi-x", "flood", "repeat and paste", "your ignores", "list changes",
    "links", "capitals", "mentions", "look-alikes"};
// The guard's catches; the others (the owner's ignores and list changes)
// are the owner's doing.
constexpr bool IsGuardKind(int kind) {
  return kind != static_cast<int>(ReportKind::OwnerIgnore) &&
         kind != static_cast<int>(ReportKind::ListChange);
}
inline constexpr int kReportChartDays = 14;
// The days read: today and the 29 before it.
inline constexpr int kReportDays = 30;
// The cases listed, newest first.
inline constexpr std::size_t kReportCases = 50;

using KindCounts = std::array<int, kReportKinds>;

// The strikes' rungs, counted apart from the catches (each rung's catch is
// counted with its guard too): in the order of their log events.
inline constexpr std::array<std::string_view, 4> kRungEvents = {
    "warning", "strike-ignore", "strike-long-ignore", "strike-permi-x"};
inline constexpr std::array<std::string_view, 4> kRungNames = {
    "warnings", "ignores", "long ignores", "permi-x"};
using RungCounts = std::array<int, kRungEvents.size()>;

// A raid as the log tells it: its start and end ("YYYY-MM-DD HH:MM:SS";
// "" for an end after the days read, or one not come yet).
struct ReportRaid {
  std::string start;
  std::string end;
};

struct Report {
  struct Day {
    LocalTime date;  // its year, month and day
    KindCounts counts{};
    // The catches a guard in watch mode would have made (`would-catch`),
    // and the catches taken back with "!undo", by the guard's kind.
    KindCounts wouldCatch{};
    KindCounts undone{};
  };
  struct Member {
    std::string name;
    int count = 0;
    unsigned kinds = 0;  // a bit for each ReportKind of the guard's
    std::string last;    // "YYYY-MM-DD HH:MM:SS"
    std::int64_t lastCase = 0;  // the case of his last catch; 0: a log without numbers
  };
  struct Entry {
    std::string entry;
    int count = 0;
    std::string last;
  };
  // A case of the log: its first line's time, event and member, and
  // whether an undo took it back.
  struct Case {
    std::int64_t number = 0;
    std::string time;  // "YYYY-MM-DD HH:MM:SS"
    std::string event;
    std::string name;
    bool undone = false;
  };
  std::vector<Day> days;                // kReportChartDays, oldest first, today last
  std::array<KindCounts, 24> hours{};   // today's
  std::vector<Member> members;          // caught most first
  std::vector<Entry> wordEntries;       // caught most first
  std::vector<std::string> idleWords;   // word-x entries that caught nothing
  std::vector<std::string> idleNames;   // permi-x entries that caught nothing
  std::vector<Case> cases;              // the newest kReportCases, newest first
  int guardTotal = 0;                   // the guard's catches, 30 days
  int ownerTotal = 0;                   // the owner's ignores and list changes
  KindCounts undone{};                  // catches taken back with "!undo", by kind
  int unreadable = 0;                   // log lines that could not be read
  RungCounts rungs{};                   // the strikes' rungs, 30 days
  std::vector<ReportRaid> raids;        // oldest first
  KindCounts wouldCatch{};              // would-catch lines, 30 days, by kind
};

// "Strikes: 3 warnings, 2 ignores; raids: 1 (last 2024-05-01 20:15:07 to
// 20:21:00)", or "" when there were neither.
std::string LadderText(const Report& report);

// "would have caught 3 (flood 2, repeat and paste 1)", or "" for none: a
// day's or the days' catches of the guards that watch.
std::string WouldCatchText(const KindCounts& wouldCatch);

class ReportReader {
 public:
  // The store must outlive the reader.
  explicit ReportReader(LogStore& store);

  // The report for `today`, with the lists as they are now (for the entries
  // that caught nothing). Reads only what the logs gained since the last
  // call.
  Report Read(const LocalTime& today, const StringList& words, const StringList& permi);

  // The first reading in parts, so that a window can show before it is
  // done: reads days never read before (today's first, then back), one at
  // least, until `enough` says so, and once none is left, what today's log
  // gained since; true then. Counted gives the report of what is read, and
  // the next Read reads whatever else the logs gained.
  bool ReadNewDays(const LocalTime& today, const std::function<bool()>& enough);
  Report Counted(const LocalTime& today, const StringList& words, const StringList& permi) const;
  // The days of the last kLogKeepDays that have a log, and those of them
  // read so far.
  std::size_t DaysWithLogs() const { return present_; }
  std::size_t DaysRead() const { return files_.size(); }

 private:
  // What one day's file holds, counted.
  struct FileCounts {
    LocalTime date;
    std::uint64_t readTo = 0;  // bytes counted
    std::string seen;          // the last bytes before readTo, to know the file again
    std::string partial;       // a last line still without its end
    KindCounts counts{};
    std::array<KindCounts, 24> hours{};
    std::map<std::string, Report::Member> members;
    std::map<std::string, Report::Entry> wordEntries;
    std::map<std::string, int> permiEntries;
    KindCounts undone{};
    int unreadable = 0;
    std::map<std::int64_t, Report::Case> cases;
    std::set<std::int64_t> undoneCases;
    RungCounts rungs{};
    std::vector<ReportRaid> raids;
    KindCounts wouldCatch{};
  };
  void Count(FileCounts& file, std::string_view line) const;
  // The days' files of the last kLogKeepDays, newest first, with their day
  // numbers; the counts of days gone are dropped.
  std::map<std::string, std::int64_t, std::greater<>> PresentDays(const LocalTime& today);
  void ReadFile(const std::string& name, std::int64_t day);

  LogStore& store_;
  std::map<std::string, FileCounts> files_;
  std::size_t present_ = 0;
};

// The report as text, for the clipboard: a mail's worth of plain lines.
std::string ReportText(const Report& report);

}  // namespace vornic
