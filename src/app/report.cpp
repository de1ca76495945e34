/*
 * Turns the daily moderation logs into the counts and the copied text of the report. Reading and
 * adding up are kept apart: the reader holds counts per file, grows them from the bytes added
 * since the last read, and Counted then joins them into one Report without touching the store.
 * Read takes every day at once, while ReadNewDays takes unread days until its caller has had
 * enough, and may be called again for the rest. Both first settle which files belong to the period
 * and drop the counts of the others. The text functions at the end need only a Report.
 */
#include "app/report.h"

#include <algorithm>
#include <functional>
#include <set>

#include "state/case_numbers.h"
#include "state/daily_log_files.h"
#include "state/log_line.h"
#include "state/text.h"

namespace vornic {
namespace {

// The guard's catches by their event, and what an undo line names.
struct CatchEvent {
  std::string_view event;
  ReportKind kind;
};
constexpr CatchEvent kCatchEvents[] = {{"word-catch", ReportKind::WordX},
                                       {"permi-catch", ReportKind::PermiX},
                                       {"flood-catch", ReportKind::Flood},
                                       {"repeat-catch", ReportKind::Repeat},
                                       {"paste-catch", ReportKind::Repeat},
                                       {"link-catch", ReportKind::Links},
                                       {"caps-catch", ReportKind::Caps},
                                       {"mention-catch", ReportKind::Mentions},
                                       {"lookalike-catch", ReportKind::Lookalike}};

// A would-catch line's detail starts with the rule: "flood: 6 lines in 10 s".
constexpr CatchEvent kWatchedRules[] = {{"word-x: ", ReportKind::WordX},
                                        {"flood: ", ReportKind::Flood},
                                        {"repeat: ", ReportKind::Repeat},
                                        {"paste: ", ReportKind::Repeat},
                                        {"links: ", ReportKind::Links},
                                        {"caps: ", ReportKind::Caps},
                                        {"mentions: ", ReportKind::Mentions}};

const CatchEvent* CatchOf(std::string_view event) {
  for (const CatchEvent& known : kCatchEvents) {
    if (known.event == event) return &known;
  }
  return nullptr;
}

int Index(ReportKind kind) { return static_cast<int>(kind); }

std::string DateText(const LocalTime& date) {
  std::string text = FormatMinute(MinuteNumber(date));
  return text.substr(0, 10);
}

LocalTime DateOf(std::int64_t day) { return FromMinuteNumber(day * 24 * 60); }

std::int64_t DayOf(const LocalTime& date) { return DayNumber(date.year, date.month, date.day); }

// One bit per kind, the bit's number being the kind's index: a mask of 5 names the kinds at 0 and
// 2, when both are guard kinds.
std::string KindsText(unsigned kinds) {
  std::string text;
  for (int kind = 0; kind < kReportKinds; ++kind) {
    if (!IsGuardKind(kind) || !(kinds & (1u << kind))) continue;
    if (!text.empty()) text += ", ";
    text += kReportKindNames[static_cast<std::size_t>(kind)];
  }
  return text;
}

std::string CountsText(const KindCounts& counts) {
  std::string text;
  for (int kind = 0; kind < kReportKinds; ++kind) {
    if (counts[static_cast<std::size_t>(kind)] == 0) continue;
    if (!text.empty()) text += ", ";
    text += std::string(kReportKindNames[static_cast<std::size_t>(kind)]) + " " +
            std::to_string(counts[static_cast<std::size_t>(kind)]);
  }
  return text;
}

// A name or an entry as the copied text shows it: a line break or a tab in
// it is written as the log writes it, so that it never splits a line.
std::string Shown(const std::string& text) { return EscapeLogField(text); }

int Sum(const KindCounts& counts, int from, int to) {
  int sum = 0;
  for (int kind = from; kind < to; ++kind) sum += counts[static_cast<std::size_t>(kind)];
  return sum;
}

}  // namespace

ReportReader::ReportReader(LogStore& store) : store_(store) {}

// Counts one line, given without its line feed, into its file's counts. A line out of shape only
// raises `unreadable`; a well-shaped one with an event not known here changes no count, though its
// case number, if it has one, is still noted.
void ReportReader::Count(FileCounts& file, std::string_view line) const {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // Five fields, and for an action on a member its case number in a sixth.
  std::array<std::string_view, 6> fields;
  // `field` ends as the number of fields found: four tabs give 5, five give 6, and a sixth tab
  // makes it 7, which fits neither accepted shape.
  std::size_t field = 0, at = 0;
  while (field < 6) {
    const std::size_t tab = line.find('\t', at);
    if (tab == std::string_view::npos) {
      fields[field++] = line.substr(at);
      break;
    }
    fields[field++] = line.substr(at, tab - at);
    at = tab + 1;
    if (field == 6) field = 7;  // a seventh field
  }
  const std::int64_t caseNumber = field == 6 ? ParseCaseNumber(fields[5]) : 0;
  const bool shaped = field == 5 || (field == 6 && caseNumber > 0);
  const auto time = shaped ? NumbersInShape(fields[0], "0000-00-00 00:00:00") : std::nullopt;
  // The hour is an index into the rows of `hours` below, so one above 23 has to be turned away
  // here.
  if (!time || (*time)[3] > 23) {
    ++file.unreadable;
    return;
  }
  // Later lines of the same case leave it alone: a case shows the time, event and name of its
  // first line.
  if (caseNumber > 0 && !file.cases.contains(caseNumber)) {
    file.cases[caseNumber] = {caseNumber, std::string(fields[0]), std::string(fields[2]),
                              UnescapeLogField(fields[3]), false};
  }
  const std::string_view event = fields[2];
  const int hour = (*time)[3];
  auto count = [&](ReportKind kind) {
    ++file.counts[static_cast<std::size_t>(Index(kind))];
    ++file.hours[static_cast<std::size_t>(hour)][static_cast<std::size_t>(Index(kind))];
  };
  if (const CatchEvent* caught = CatchOf(event)) {
    count(caught->kind);
    const std::string name = UnescapeLogField(fields[3]);
    Report::Member& member = file.members[name];
    member.name = name;
    ++member.count;
    member.kinds |= 1u << Index(caught->kind);
    member.last = std::string(fields[0]);
    member.lastCase = caseNumber;
    const std::string detail = UnescapeLogField(fields[4]);
    if (caught->kind == ReportKind::WordX) {
      // The entry, escaped once more, then a tab and the line (for a find
      // inside a line): see moderation_log.h.
      const std::string entry = UnescapeLogField(detail.substr(0, detail.find('\t')));
      // Without a tab the whole detail was the entry. The second unescape comes after the cut,
      // since an entry's own tab is still written as an escape at that point and cannot end it
      // early.
      Report::Entry& counted = file.wordEntries[entry];
      counted.entry = entry;
      ++counted.count;
      counted.last = std::string(fields[0]);
    } else if (caught->kind == ReportKind::PermiX) {
      ++file.permiEntries[detail];
    }
  } else if (const auto rung = std::find(kRungEvents.begin(), kRungEvents.end(), event);
             rung != kRungEvents.end()) {
    // The place in kRungEvents is the rung's index, so that table and kRungNames must keep the
    // same order.
    ++file.rungs[static_cast<std::size_t>(rung - kRungEvents.begin())];
  } else if (event == "raid-start") {
    file.raids.push_back({std::string(fields[0]), ""});
  } else if (event == "raid-end") {
    // A raid's end without its start in this day's file began the day before.
    if (file.raids.empty() || !file.raids.back().end.empty()) file.raids.push_back({"", ""});
    // An end in a file with no raid open gives a raid with an empty start, which Counted tries to
    // join to the day before.
    file.raids.back().end = std::string(fields[0]);
  } else if (event == "command") {
    if (LowerText(UnescapeLogField(fields[4])).starts_with("!x ")) count(ReportKind::OwnerIgnore);
  } else if (event == "list-add" || event == "list-remove") {
    count(ReportKind::ListChange);
  } else if (event == "would-catch") {
    const std::string detail = UnescapeLogField(fields[4]);
    for (const CatchEvent& rule : kWatchedRules) {
      if (detail.starts_with(rule.event)) {
        ++file.wouldCatch[static_cast<std::size_t>(Index(rule.kind))];
        break;
      }
    }
  } else if (event == "undo") {
    // "... (word-catch #41)": the change undone came of that catch, case
    // 41 (the logs from before case numbers: "... (word-catch)").
    const std::string detail = UnescapeLogField(fields[4]);
    // The last " (" is taken, as the text before it may hold brackets of its own.
    const std::size_t open = detail.rfind(" (");
    // A strike taken back goes with its catch's unignore: counted once.
    const bool strike = detail.starts_with("strike taken back");
    if (!strike && open != std::string::npos && detail.ends_with(')')) {
      // From " (word-catch #41)" this cuts out "word-catch #41": two characters go at the front
      // and one at the end.
      std::string origin = detail.substr(open + 2, detail.size() - open - 3);
      if (const std::size_t mark = origin.find(" #"); mark != std::string::npos) {
        if (const std::int64_t undone = ParseCaseNumber(origin.substr(mark + 1))) {
          file.undoneCases.insert(undone);
        }
        origin.resize(mark);
      }
      if (const CatchEvent* caught = CatchOf(origin)) {
        ++file.undone[static_cast<std::size_t>(Index(caught->kind))];
      }
    }
  }
}

Report ReportReader::Read(const LocalTime& today, const StringList& words,
                          const StringList& permi) {
  for (const auto& [name, day] : PresentDays(today)) ReadFile(name, day);
  return Counted(today, words, permi);
}

// Brings one file's counts up to its present end. `readTo` is the file size reached, `seen` the
// last bytes before it and `partial` a last line still without its end; the three must move
// together, or a line is counted twice or lost.
void ReportReader::ReadFile(const std::string& name, std::int64_t day) {
  FileCounts& file = files_[name];
  file.date = DateOf(day);
  // From a little before where the last read ended: the bytes there say
  // whether this is still the file read before.
  const std::uint64_t from = file.readTo - file.seen.size();
  // With 1000 bytes read and 256 of them kept, reading starts at 744; at the first read both are
  // zero and it starts at the top.
  std::optional<LogStore::Read> read = store_.ReadFrom(name, from);
  if (!read) return;  // held by another program now: as last read
  // A file that shrank, or whose bytes before `readTo` are no longer those kept, cannot simply be
  // added to.
  if (read->size < file.readTo || !read->bytes.starts_with(file.seen)) {
    // Made anew, or mended by hand: counted again whole.
    file = FileCounts{};
    // The reset cleared the date too, and Counted places the file by it. Should the whole read
    // fail, the counts stand at zero and the next ReadFile starts from the top.
    file.date = DateOf(day);
    read = store_.ReadFrom(name, 0);
    if (!read) return;
  } else {
    read->bytes.erase(0, file.seen.size());
  }
  file.readTo = read->size;
  std::string_view bytes = read->bytes;
  // The last bytes counted, kept to know the file again; a short read keeps
  // some of what was seen before.
  constexpr std::size_t kSeenBytes = 256;
  if (bytes.size() >= kSeenBytes) {
    file.seen.assign(bytes.substr(bytes.size() - kSeenBytes));
  } else {
    file.seen.append(bytes);
    if (file.seen.size() > kSeenBytes) file.seen.erase(0, file.seen.size() - kSeenBytes);
  }
  std::size_t start = 0;
  for (std::size_t end = bytes.find('\n'); end != std::string_view::npos;
       end = bytes.find('\n', start)) {
    // Only the first line of a read can need this. If the last read ended in "ab" and this one
    // begins with "cd" and a line feed, the line counted is "abcd".
    if (!file.partial.empty()) {
      file.partial.append(bytes.substr(start, end - start));
      Count(file, file.partial);
      file.partial.clear();
    } else {
      Count(file, bytes.substr(start, end - start));
    }
    start = end + 1;
  }
  file.partial.append(bytes.substr(start));
}

// Gives the files of the period by name, newest first, since the names begin with year, month and
// day in fixed width. It also forgets the counts of files no longer among them, so that Counted
// adds up only what the last call kept.
std::map<std::string, std::int64_t, std::greater<>> ReportReader::PresentDays(
    const LocalTime& today) {
  const std::int64_t todayNumber = DayOf(today);
  std::map<std::string, std::int64_t, std::greater<>> present;
  for (const std::string& name : store_.FileNames()) {
    const auto date = NumbersInShape(name, "0000-00-00.log");
    if (!date || (*date)[1] < 1 || (*date)[1] > 12 || (*date)[2] < 1 ||
        (*date)[2] > DaysInMonth((*date)[0], (*date)[1])) {
      continue;
    }
    const std::int64_t day = DayNumber((*date)[0], (*date)[1], (*date)[2]);
    // Today is one of the kReportDays, so a file exactly that many days old is already out; one
    // dated after today is left out as well.
    if (day > todayNumber || todayNumber - day >= kReportDays) continue;
    present.emplace(name, day);
  }
  std::erase_if(files_, [&](const auto& entry) { return !present.contains(entry.first); });
  present_ = present.size();
  return present;
}

// Lets a caller spread a long first reading over several calls: false means that days are still
// waiting, true that none was left unvisited.
bool ReportReader::ReadNewDays(const LocalTime& today, const std::function<bool()>& enough) {
  const auto present = PresentDays(today);
  bool first = true;
  for (const auto& [name, day] : present) {
    if (files_.contains(name)) continue;
    // The first unread day is taken without asking, so each call gets further even when `enough`
    // is true from the start.
    if (!first && enough()) return false;
    ReadFile(name, day);
    first = false;
  }
  // Every day is read: what today's gained since it was read first. The
  // others only grow at midnight; the next reading takes what they gained.
  if (!present.empty() && present.begin()->second == DayOf(today)) {
    // The newest name comes first, so today's file can only be there. If the loop has just read
    // it, this takes only what was added meanwhile.
    ReadFile(present.begin()->first, present.begin()->second);
  }
  return true;
}

Report ReportReader::Counted(const LocalTime& today, const StringList& words,
                             const StringList& permi) const {
  const std::int64_t todayNumber = DayOf(today);
  Report report;
  // One entry per day, oldest first and today last, whether or not the day has a file; ReportText
  // relies on the last being today.
  for (std::int64_t day = todayNumber - (kReportChartDays - 1); day <= todayNumber; ++day) {
    report.days.push_back({DateOf(day), {}});
  }
  std::map<std::string, Report::Member> members;
  std::map<std::string, Report::Entry> wordEntries;
  std::map<std::string, int> permiEntries;
  std::map<std::int64_t, Report::Case> cases;
  std::set<std::int64_t> undoneCases;
  for (const auto& [name, file] : files_) {
    const std::int64_t day = DayOf(file.date);
    // The chart covers its own number of days; files older than that still add to the totals
    // below. Today's file goes to the last place, yesterday's to the one before.
    if (todayNumber - day < kReportChartDays) {
      Report::Day& shown =
          report.days[static_cast<std::size_t>(kReportChartDays - 1 - (todayNumber - day))];
      shown.counts = file.counts;
      shown.wouldCatch = file.wouldCatch;
      shown.undone = file.undone;
    }
    if (day == todayNumber) report.hours = file.hours;
    for (int kind = 0; kind < kReportKinds; ++kind) {
      (IsGuardKind(kind) ? report.guardTotal : report.ownerTotal) +=
          file.counts[static_cast<std::size_t>(kind)];
    }
    for (int kind = 0; kind < kReportKinds; ++kind) {
      report.undone[static_cast<std::size_t>(kind)] += file.undone[static_cast<std::size_t>(kind)];
      report.wouldCatch[static_cast<std::size_t>(kind)] +=
          file.wouldCatch[static_cast<std::size_t>(kind)];
    }
    for (std::size_t rung = 0; rung < report.rungs.size(); ++rung) {
      report.rungs[rung] += file.rungs[rung];
    }
    for (const ReportRaid& raid : file.raids) {
      // The end of a raid begun the day before joins its start.
      if (raid.start.empty() && !report.raids.empty() && report.raids.back().end.empty()) {
        // A raid from 23:50 to 00:10 lies in two files, as a start without an end and an end
        // without a start; here they become one.
        report.raids.back().end = raid.end;
      } else {
        report.raids.push_back(raid);
      }
    }
    // A day that is over and ends in a line without its end: a line cut.
    report.unreadable += file.unreadable + (day < todayNumber && !file.partial.empty());
    // Files come in date order: the later ones' last times win.
    for (const auto& [who, member] : file.members) {
      Report::Member& merged = members[who];
      merged.name = who;
      merged.count += member.count;
      merged.kinds |= member.kinds;
      merged.last = member.last;
      merged.lastCase = member.lastCase;
    }
    for (const auto& [entry, counted] : file.wordEntries) {
      Report::Entry& merged = wordEntries[entry];
      merged.entry = entry;
      merged.count += counted.count;
      merged.last = counted.last;
    }
    for (const auto& [entry, count] : file.permiEntries) permiEntries[entry] += count;
    for (const auto& [number, counted] : file.cases) cases.try_emplace(number, counted);
    // Undos are gathered from all files before any case is marked, since a case may be undone in a
    // later day's file.
    undoneCases.insert(file.undoneCases.begin(), file.undoneCases.end());
  }
  // The map is ordered by number, so going backwards gives the highest first, and the loop stops
  // once kReportCases are taken.
  for (auto kept = cases.rbegin(); kept != cases.rend() && report.cases.size() < kReportCases;
       ++kept) {
    report.cases.push_back(kept->second);
    report.cases.back().undone = undoneCases.contains(kept->first);
  }
  // Equal counts are settled by the later time; the times are text of one fixed width, so
  // comparing them as text orders them by time.
  auto byCount = [](const auto& a, const auto& b) {
    return a.count != b.count ? a.count > b.count : a.last > b.last;
  };
  for (auto& [who, member] : members) report.members.push_back(std::move(member));
  std::sort(report.members.begin(), report.members.end(), byCount);
  // Only the values are moved out. The keys stay in the map, which the search for idle words below
  // still needs.
  for (auto& [entry, counted] : wordEntries) report.wordEntries.push_back(std::move(counted));
  std::sort(report.wordEntries.begin(), report.wordEntries.end(), byCount);
  std::set<std::string> listed;
  for (const std::string& word : words) {
    // The insertion is tested last, so a word listed twice is reported once, and blank entries and
    // words with catches never get in.
    if (!TrimBlanks(word).empty() && !wordEntries.contains(word) && listed.insert(word).second)
      report.idleWords.push_back(word);
  }
  listed.clear();
  for (const std::string& name : permi) {
    if (!TrimBlanks(name).empty() && !permiEntries.contains(name) && listed.insert(name).second)
      report.idleNames.push_back(name);
  }
  return report;
}

std::string LadderText(const Report& report) {
  std::string text;
  for (std::size_t rung = 0; rung < report.rungs.size(); ++rung) {
    if (report.rungs[rung] == 0) continue;
    text += (text.empty() ? "Strikes: " : ", ") + std::to_string(report.rungs[rung]) + " " +
            std::string(kRungNames[rung]);
  }
  if (!report.raids.empty()) {
    const ReportRaid& last = report.raids.back();
    // A raid's times read "YYYY-MM-DD HH:MM:SS"; dropping eleven characters leaves the end's clock
    // time, and an empty end is given as "now".
    text += (text.empty() ? "Raids: " : "; raids: ") + std::to_string(report.raids.size()) +
            " (last " + (last.start.empty() ? "?" : last.start) + " to " +
            (last.end.empty() ? "now" : last.end.substr(11)) + ")";
  }
  return text;
}

std::string WouldCatchText(const KindCounts& wouldCatch) {
  const int total = Sum(wouldCatch, 0, kReportKinds);
  if (total == 0) return "";
  return "would have caught " + std::to_string(total) + " (" + CountsText(wouldCatch) + ")";
}

std::string ReportText(const Report& report) {
  std::string text;
  auto line = [&](const std::string& part) { text += part + "\r\n"; };
  // Needs at least one day in the report, as back() of an empty vector is undefined. Counted puts
  // today there.
  const LocalTime today = report.days.back().date;
  line("Vornic report, " + DateText(today) + " (the moderation logs of the last " +
       std::to_string(kReportDays) + " days)");
  line("Caught by the guard: " + std::to_string(report.guardTotal) +
       "; done by you: " + std::to_string(report.ownerTotal));
  const int undone = Sum(report.undone, 0, kReportKinds);
  if (undone > 0) line("Catches undone with !undo: " + std::to_string(undone) + " (" +
                       CountsText(report.undone) + ")");
  if (const std::string ladder = LadderText(report); !ladder.empty()) line(ladder);
  if (const std::string watched = WouldCatchText(report.wouldCatch); !watched.empty()) {
    line("Guards watching " + watched);
  }
  line("");
  line("Per day, the last " + std::to_string(kReportChartDays) + " days:");
  for (const Report::Day& day : report.days) {
    const int total = Sum(day.counts, 0, kReportKinds);
    std::string said = "  " + DateText(day.date) + "  " + std::to_string(total) +
                       (total ? "  (" + CountsText(day.counts) + ")" : "");
    if (const std::string watched = WouldCatchText(day.wouldCatch); !watched.empty()) {
      said += "; " + watched;
    }
    if (const int taken = Sum(day.undone, 0, kReportKinds); taken > 0) {
      said += "; undone " + std::to_string(taken) + " (" + CountsText(day.undone) + ")";
    }
    line(said);
  }
  line("");
  line("Today, per hour:");
  // Hours without a count are skipped, so a flag is needed to tell a day that had none.
  bool anyHour = false;
  for (int hour = 0; hour < 24; ++hour) {
    const KindCounts& counts = report.hours[static_cast<std::size_t>(hour)];
    const int total = Sum(counts, 0, kReportKinds);
    if (total == 0) continue;
    anyHour = true;
    line(std::string("  ") + (hour < 10 ? "0" : "") + std::to_string(hour) + ":00  " +
         std::to_string(total) + "  (" + CountsText(counts) + ")");
  }
  if (!anyHour) line("  nothing yet");
  line("");
  line("Members caught most:");
  if (report.members.empty()) line("  none");
  for (const Report::Member& member : report.members) {
    line("  " + Shown(member.name) + "  " + std::to_string(member.count) + "  " +
         KindsText(member.kinds) + "  last " + member.last);
  }
  line("");
  line("Word-x entries by their catches:");
  if (report.wordEntries.empty()) line("  none");
  for (const Report::Entry& entry : report.wordEntries) {
    line("  " + Shown(entry.entry) + "  " + std::to_string(entry.count) + "  last " + entry.last);
  }
  line("");
  line("Cases, newest first:");
  if (report.cases.empty()) line("  none");
  for (const Report::Case& kept : report.cases) {
    line("  #" + std::to_string(kept.number) + "  " + kept.time + "  " + kept.event +
         (kept.name.empty() ? "" : "  " + Shown(kept.name)) + (kept.undone ? "  (undone)" : ""));
  }
  line("");
  line("Listed, and caught nothing in these days:");
  auto joined = [](const std::vector<std::string>& items) {
    std::string all;
    for (const std::string& item : items) all += (all.empty() ? "" : ", ") + Shown(item);
    return all.empty() ? std::string("none") : all;
  };
  line("  word-x: " + joined(report.idleWords));
  line("  permi-x: " + joined(report.idleNames));
  if (report.unreadable > 0) {
    line("");
    line(std::to_string(report.unreadable) +
         (report.unreadable == 1 ? " line could not be read" : " lines could not be read"));
  }
  return text;
}

}  // namespace vornic
