// The Report window's reading and counting over logs in memory: each kind
// on its day and hour, the members and entries, the entries that caught
// nothing, lines that cannot be read, a missing day, the 30-day edge, and
// a log that grows or is made anew between two reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/report.h"
#include "fakes/memory_log_store.h"

namespace vornic {
namespace {

using testing::MemoryLogStore;

std::string Line(const char* time, const char* event, const char* name, const char* detail) {
  return std::string(time) + "\tLobby\t" + event + "\t" + name + "\t" + detail + "\r\n";
}

const LocalTime kToday{2024, 5, 31, 21, 0, 0};

TEST(Report, CountsEachKindOnItsDayAndHour) {
  MemoryLogStore logs;
  logs.files["2024-05-31.log"] =
      Line("2024-05-31 20:01:00", "start", "", "1.0") +
      Line("2024-05-31 20:02:00", "word-catch", "Al", "noob") +
      Line("2024-05-31 20:03:00", "word-catch", "Bob", "jerk\\tyou jerk") +
      Line("2024-05-31 20:04:00", "permi-catch", "Bobby", "Bobby") +
      Line("2024-05-31 21:05:00", "flood-catch", "Spam", "6 lines in 10 s") +
      Line("2024-05-31 21:06:00", "repeat-catch", "Spam", "3 times in 30 s") +
      Line("2024-05-31 21:07:00", "paste-catch", "Raid", "3 members in 12 s") +
      Line("2024-05-31 21:08:00", "command", "Owner", "!X zed") +
      Line("2024-05-31 21:08:00", "command", "Owner", "!xmas") +
      Line("2024-05-31 21:09:00", "list-add", "", "word noob") +
      Line("2024-05-31 21:09:30", "list-remove", "Zed", "permi Zed (Lists window)") +
      Line("2024-05-31 21:10:00", "undo", "Al", "User [ Al ] unignored (word-catch)") +
      Line("2024-05-31 21:11:00", "ignore", "Al", "Al");
  ReportReader reader(logs);
  const Report report = reader.Read(kToday, {"noob", "jerk", "spam", "noob"}, {"Bobby", "Zed"});
  ASSERT_EQ(report.days.size(), 14u);
  EXPECT_EQ(report.days.back().date.day, 31);
  EXPECT_EQ(report.days.front().date.day, 18);
  EXPECT_EQ(report.days.back().counts, (KindCounts{2, 1, 1, 2, 1, 2}));
  EXPECT_EQ(report.hours[20], (KindCounts{2, 1, 0, 0, 0, 0}));
  EXPECT_EQ(report.hours[21], (KindCounts{0, 0, 1, 2, 1, 2}));
  EXPECT_EQ(report.guardTotal, 6);
  EXPECT_EQ(report.ownerTotal, 3);
  EXPECT_EQ(report.undone, (KindCounts{1, 0, 0, 0, 0, 0}));
  ASSERT_EQ(report.members.size(), 5u);
  EXPECT_EQ(report.members[0].name, "Spam");
  EXPECT_EQ(report.members[0].count, 2);
  EXPECT_EQ(report.members[0].kinds, (1u << 2) | (1u << 3));
  EXPECT_EQ(report.members[0].last, "2024-05-31 21:06:00");
  ASSERT_EQ(report.wordEntries.size(), 2u);
  EXPECT_EQ(report.wordEntries[0].entry, "jerk");  // the later of two single catches
  EXPECT_EQ(report.wordEntries[1].entry, "noob");
  EXPECT_EQ(report.idleWords, std::vector<std::string>{"spam"});
  EXPECT_EQ(report.idleNames, std::vector<std::string>{"Zed"});
  EXPECT_EQ(report.unreadable, 0);
}

TEST(Report, SkipsAndCountsLinesItCannotReadAndDaysItDoesNotKeep) {
  MemoryLogStore logs;
  logs.files["2024-05-30.log"] = "not a log line\r\n" +
                                 Line("2024-05-30 25:00:00", "word-catch", "Al", "noob") +
                                 "2024-05-30 20:00:00\tLobby\tword-catch\tAl\tnoob\textra\r\n" +
                                 "2024-05-30 20:00:00\tLobby\tword-catch\tAl\tnoob\t#4\t#5\r\n" +
                                 Line("2024-05-30 20:00:00", "word-catch", "Al", "noob") +
                                 "2024-05-30 20:01:00\tLobby\tword-catch\tAl";  // cut
  // Today and the 29 days before it: 30 days.
  logs.files["2024-05-02.log"] = Line("2024-05-02 20:00:00", "flood-catch", "Old", "");    // 30th
  logs.files["2024-05-01.log"] = Line("2024-05-01 20:00:00", "flood-catch", "Older", "");  // 31st
  logs.files["2024-06-01.log"] = Line("2024-06-01 20:00:00", "flood-catch", "Later", "");  // after
  logs.files["2024-05-31 Bobby.log"] = Line("2024-05-31 20:00:00", "flood-catch", "Mine", "");
  logs.files["2024-02-30.log"] = Line("2024-02-30 20:00:00", "flood-catch", "NoDay", "");
  logs.unreadable.insert("2024-05-29.log");
  logs.files["2024-05-29.log"] = Line("2024-05-29 20:00:00", "flood-catch", "Held", "");
  ReportReader reader(logs);
  const Report report = reader.Read(kToday, {}, {});
  EXPECT_EQ(report.unreadable, 5);
  EXPECT_EQ(report.guardTotal, 2);  // Al's one line, and Old's
  std::vector<std::string> names;
  for (const Report::Member& member : report.members) names.push_back(member.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Al", "Old"}));
  // Today has no file: a day with nothing.
  EXPECT_EQ(report.days.back().counts, KindCounts{});
  EXPECT_NE(ReportText(report).find("5 lines could not be read"), std::string::npos);
}

TEST(Report, ReadsOnlyWhatTheLogsGainedAndAgainWhatWasMadeAnew) {
  MemoryLogStore logs;
  logs.files["2024-05-31.log"] = Line("2024-05-31 20:00:00", "word-catch", "Al", "noob") +
                                 "2024-05-31 20:01:00\tLobby\tword-ca";
  ReportReader reader(logs);
  EXPECT_EQ(reader.Read(kToday, {}, {}).guardTotal, 1);
  // The line being written comes whole; the next ones follow.
  logs.files["2024-05-31.log"] += std::string("tch\tBob\tnoob\r\n") +
                                  Line("2024-05-31 20:02:00", "permi-catch", "Zed", "Zed");
  Report report = reader.Read(kToday, {}, {});
  EXPECT_EQ(report.days.back().counts, (KindCounts{2, 1, 0, 0, 0, 0}));
  EXPECT_EQ(report.unreadable, 0);
  // Made anew, shorter: counted again from its start.
  logs.files["2024-05-31.log"] = Line("2024-05-31 20:05:00", "flood-catch", "Spam", "");
  report = reader.Read(kToday, {}, {});
  EXPECT_EQ(report.days.back().counts, (KindCounts{0, 0, 1, 0, 0, 0}));
  // Gone: nothing of it stays.
  logs.files.clear();
  EXPECT_EQ(reader.Read(kToday, {}, {}).guardTotal, 0);
}

// The fault: a day's log made anew and longer than before was read from
// its old offset, so a catch deleted by hand was still counted, the new
// ones were lost and a line was called unreadable.
TEST(Report, ALogMadeAnewAndLongerIsReadWhole) {
  MemoryLogStore logs;
  const std::string kept = Line("2024-05-31 20:00:00", "word-catch", "Al", "noob");
  logs.files["2024-05-31.log"] = kept + Line("2024-05-31 20:01:00", "word-catch", "Bob", "noob");
  ReportReader reader(logs);
  EXPECT_EQ(reader.Read(kToday, {}, {}).guardTotal, 2);
  // Bob's catch deleted in Notepad, then Vornic writes on.
  logs.files["2024-05-31.log"] = kept + Line("2024-05-31 20:09:00", "flood-catch", "Spammer", "6 lines in 10 s") +
                                 Line("2024-05-31 20:09:30", "repeat-catch", "Spammer", "3 times in 30 s");
  Report report = reader.Read(kToday, {}, {});
  EXPECT_EQ(report.days.back().counts, (KindCounts{1, 0, 1, 1, 0, 0}));
  EXPECT_EQ(report.unreadable, 0);
  // A log that only grew is read from a little before where it ended: the
  // bytes it knows, and what it gained.
  for (int i = 0; i < 10; ++i) logs.files["2024-05-31.log"] += Line("2024-05-31 20:09:40", "start", "", "1.0");
  reader.Read(kToday, {}, {});
  const std::uint64_t grown = logs.files["2024-05-31.log"].size();
  logs.files["2024-05-31.log"] += Line("2024-05-31 20:10:00", "permi-catch", "Pest", "Pest");
  report = reader.Read(kToday, {}, {});
  EXPECT_EQ(report.days.back().counts, (KindCounts{1, 1, 1, 1, 0, 0}));
  EXPECT_EQ(logs.reads.back(), (std::pair<std::string, std::uint64_t>{"2024-05-31.log", grown - 256}));
  EXPECT_EQ(report.unreadable, 0);
}

// Case numbers in the sixth field: listed newest first, an undone one
// marked; lines without one (older logs) count as they did.
TEST(Report, ListsTheCasesNewestFirstAndWhichWereUndone) {
  MemoryLogStore logs;
  logs.files["2024-05-30.log"] =
      Line("2024-05-30 20:00:00", "word-catch", "Al", "noob") +  // from before case numbers
      "2024-05-30 20:01:00\tLobby\tword-catch\tBob\tnoob\t#7\r\n"
      "2024-05-30 20:01:00\tLobby\tignore\tBob\tBob\t#7\r\n";
  logs.files["2024-05-31.log"] =
      "2024-05-31 20:00:00\tLobby\tflood-catch\tZed\t6 lines in 10 s\t#8\r\n"
      "2024-05-31 20:02:00\tLobby\tundo\tBob\tUser [ Bob ] unignored (word-catch #7)\t#9\r\n";
  ReportReader reader(logs);
  const Report report = reader.Read(kToday, {}, {});
  EXPECT_EQ(report.guardTotal, 3);
  EXPECT_EQ(report.undone, (KindCounts{1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(report.unreadable, 0);
  ASSERT_EQ(report.cases.size(), 3u);
  EXPECT_EQ(report.cases[0].number, 9);
  EXPECT_EQ(report.cases[0].event, "undo");
  EXPECT_EQ(report.cases[1].number, 8);
  EXPECT_FALSE(report.cases[1].undone);
  EXPECT_EQ(report.cases[2].number, 7);
  EXPECT_EQ(report.cases[2].event, "word-catch");  // its first line
  EXPECT_EQ(report.cases[2].name, "Bob");
  EXPECT_TRUE(report.cases[2].undone);
  // A member's last catch names its case, for "!undo N"; Al's is from
  // before case numbers.
  for (const Report::Member& member : report.members) {
    EXPECT_EQ(member.lastCase, member.name == "Bob" ? 7 : member.name == "Zed" ? 8 : 0) << member.name;
  }
  const std::string text = ReportText(report);
  EXPECT_NE(text.find("  #7  2024-05-30 20:01:00  word-catch  Bob  (undone)\r\n"), std::string::npos)
      << text;
}

// A member's name holding a line break never splits the copied text, and
// the text says the days it reads.
TEST(Report, TheCopiedTextKeepsEachNameOnItsLine) {
  MemoryLogStore logs;
  logs.files["2024-05-31.log"] = Line("2024-05-31 20:02:00", "word-catch", "Evil\\r\\nCaught by the guard: 0", "noob\\nx");
  ReportReader reader(logs);
  const std::string text = ReportText(reader.Read(kToday, {"a\nb"}, {}));
  EXPECT_NE(text.find("  Evil\\r\\nCaught by the guard: 0  1  word-x  last"), std::string::npos) << text;
  EXPECT_NE(text.find("  noob\\nx  1  last"), std::string::npos) << text;
  EXPECT_NE(text.find("  word-x: a\\nb\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("(the moderation logs of the last 30 days)"), std::string::npos) << text;
  // Every line ends in CR LF, and no bare CR or LF is left.
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\r') {
      EXPECT_EQ(text[at + 1], '\n') << at;
    }
    if (text[at] == '\n') {
      EXPECT_EQ(text[at - 1], '\r') << at;
    }
  }
}

TEST(Report, TellsItAllAsText) {
  MemoryLogStore logs;
  logs.files["2024-05-31.log"] = Line("2024-05-31 20:02:00", "word-catch", "Al", "noob");
  ReportReader reader(logs);
  const std::string text = ReportText(reader.Read(kToday, {"noob", "jerk"}, {"Zed"}));
  for (const char* part : {"Vornic report, 2024-05-31", "Caught by the guard: 1; done by you: 0",
                           "  2024-05-31  1  (word-x 1)", "  2024-05-18  0\r\n",
                           "  20:00  1  (word-x 1)", "  Al  1  word-x  last 2024-05-31 20:02:00",
                           "  noob  1  last 2024-05-31 20:02:00", "  word-x: jerk",
                           "  permi-x: Zed"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  }
}

// The guards that judge a line by what it holds count each as its own kind,
// among the guard's catches, after the owner's kinds in the charts' order.
TEST(Report, CountsTheLinkCapitalsAndMentionGuardsEachAsItsOwn) {
  MemoryLogStore logs;
  logs.files["2024-05-31.log"] =
      Line("2024-05-31 20:01:00", "link-catch", "Spam", "a web address, until 20:11") +
      Line("2024-05-31 20:02:00", "link-catch", "Spam", "an aol:// keyword") +
      Line("2024-05-31 20:03:00", "caps-catch", "Loud", "100% capitals in 23 letters") +
      Line("2024-05-31 20:04:00", "mention-catch", "Raid", "5 members named") +
      Line("2024-05-31 20:05:00", "list-add", "", "link-allow example.org") +
      Line("2024-05-31 20:06:00", "undo", "Loud", "User [ Loud ] unignored (caps-catch)");
  ReportReader reader(logs);
  const Report report = reader.Read(kToday, {}, {});
  EXPECT_EQ(report.days.back().counts, (KindCounts{0, 0, 0, 0, 0, 1, 2, 1, 1}));
  EXPECT_EQ(report.guardTotal, 4);
  EXPECT_EQ(report.ownerTotal, 1);
  EXPECT_EQ(report.undone, (KindCounts{0, 0, 0, 0, 0, 0, 0, 1, 0}));
  ASSERT_EQ(report.members.size(), 3u);
  EXPECT_EQ(report.members[0].name, "Spam");
  EXPECT_EQ(report.members[0].kinds, 1u << static_cast<int>(ReportKind::Links));
  const std::string text = ReportText(report);
  for (const char* part : {"Caught by the guard: 4; done by you: 1",
                           "(list changes 1, links 2, capitals 1, mentions 1)",
                           "  Spam  2  links  last 2024-05-31 20:02:00"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  }
}

// A look-alike's catch is a kind of its own; a pattern's catch is permi-x's.
TEST(Report, CountsLookalikesAsTheirOwnAndPatternCatchesAsPermiX) {
  MemoryLogStore logs;
  logs.files["2024-05-31.log"] =
      Line("2024-05-31 20:01:00", "lookalike-catch", "Kay 0wner", "poses as Kay Owner, until 21:01") +
      Line("2024-05-31 20:02:00", "permi-catch", "Troll2", "Troll*") +
      Line("2024-05-31 20:03:00", "undo", "Kay 0wner", "User [ Kay 0wner ] unignored (lookalike-catch)");
  ReportReader reader(logs);
  const Report report = reader.Read(kToday, {}, {});
  EXPECT_EQ(report.days.back().counts, (KindCounts{0, 1, 0, 0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(report.guardTotal, 2);
  EXPECT_EQ(report.undone, (KindCounts{0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
  ASSERT_EQ(report.members.size(), 2u);
  EXPECT_EQ(report.members[0].kinds + report.members[1].kinds,
            (1u << static_cast<int>(ReportKind::Lookalike)) +
                (1u << static_cast<int>(ReportKind::PermiX)));
  const std::string text = ReportText(report);
  EXPECT_NE(text.find("look-alikes 1"), std::string::npos) << text;
}

// Read in parts, as the window's first opening does behind its first paint:
// today's log first, then the days before, a few at a time; what is read
// so far is counted, what today's log gained meanwhile is read once every
// day is, and the report is then the one a reading in one go gives.
TEST(Report, ReadInPartsTodayFirstEndsAsOneReadingInOneGo) {
  MemoryLogStore logs;
  logs.files["2024-05-29.log"] = Line("2024-05-29 20:00:00", "word-catch", "Al", "noob");
  logs.files["2024-05-30.log"] = Line("2024-05-30 20:00:00", "flood-catch", "Spam", "6 lines in 10 s");
  logs.files["2024-05-31.log"] = Line("2024-05-31 20:00:00", "permi-catch", "Pest", "Pest");
  ReportReader reader(logs);
  const auto oneDay = [] { return true; };
  EXPECT_FALSE(reader.ReadNewDays(kToday, oneDay));
  EXPECT_EQ(reader.DaysWithLogs(), 3u);
  EXPECT_EQ(reader.DaysRead(), 1u);
  const Report first = reader.Counted(kToday, {}, {});
  EXPECT_EQ(first.guardTotal, 1);
  EXPECT_EQ(first.days.back().counts, (KindCounts{0, 1, 0, 0, 0, 0}));

  // Today's log grows meanwhile.
  logs.files["2024-05-31.log"] += Line("2024-05-31 20:01:00", "word-catch", "Bob", "jerk");
  EXPECT_FALSE(reader.ReadNewDays(kToday, oneDay));
  EXPECT_EQ(reader.Counted(kToday, {}, {}).guardTotal, 2);
  EXPECT_TRUE(reader.ReadNewDays(kToday, oneDay));
  EXPECT_EQ(reader.DaysRead(), 3u);
  EXPECT_EQ(reader.Counted(kToday, {}, {}).guardTotal, 4);
  ReportReader inOneGo(logs);
  EXPECT_EQ(ReportText(reader.Counted(kToday, {"noob", "zzz"}, {"Pest"})),
            ReportText(inOneGo.Read(kToday, {"noob", "zzz"}, {"Pest"})));
  EXPECT_TRUE(reader.ReadNewDays(kToday, oneDay)) << "nothing is left unread";
}

}  // namespace
}  // namespace vornic

namespace vornic {
namespace {

TEST(Report, CountsTheStrikesRungsAndTellsTheRaidsAcrossMidnight) {
  MemoryLogStore logs;
  logs.files["2024-05-30.log"] =
      Line("2024-05-30 23:50:00", "flood-catch", "Al", "6 lines in 10 s") +
      Line("2024-05-30 23:50:00", "warning", "Al", "flood-catch: 6 lines in 10 s, strike 1 of 3, warned") +
      Line("2024-05-30 23:58:00", "raid-start", "", "auto: 3 members caught within 2 min");
  logs.files["2024-05-31.log"] =
      Line("2024-05-31 00:04:00", "raid-end", "", "[ 5 ] quiet min, 6 min, 3 catches") +
      Line("2024-05-31 20:00:00", "flood-catch", "Al", "6 lines in 10 s, until 20:10") +
      Line("2024-05-31 20:00:00", "strike-ignore", "Al", "flood-catch: ..., strike 2 of 3") +
      Line("2024-05-31 20:01:00", "undo", "Al", "strike taken back from User [ Al ] (flood-catch)") +
      Line("2024-05-31 20:01:00", "undo", "Al", "User [ Al ] unignored (flood-catch)") +
      Line("2024-05-31 20:30:00", "warning", "Bo", "paste-catch: ..., strike 1 of 3") +
      Line("2024-05-31 20:40:00", "strike-permi-x", "Cy", "word-catch: ..., strike 4") +
      Line("2024-05-31 20:50:00", "raid-start", "", "by hand");
  ReportReader reader(logs);
  const Report report = reader.Read(kToday, {}, {});
  EXPECT_EQ(report.rungs, (RungCounts{2, 1, 0, 1}));
  // The catches are counted as before, once each, and so is their undo.
  EXPECT_EQ(report.guardTotal, 2);
  EXPECT_EQ(report.undone, (KindCounts{0, 0, 1, 0, 0, 0}));
  ASSERT_EQ(report.raids.size(), 2u);
  EXPECT_EQ(report.raids[0].start, "2024-05-30 23:58:00");
  EXPECT_EQ(report.raids[0].end, "2024-05-31 00:04:00");
  EXPECT_EQ(report.raids[1].end, "");
  EXPECT_EQ(LadderText(report),
            "Strikes: 2 warnings, 1 ignores, 1 permi-x; raids: 2 (last 2024-05-31 20:50:00 to now)");
  EXPECT_NE(ReportText(report).find(LadderText(report)), std::string::npos);
}

}  // namespace
}  // namespace vornic
