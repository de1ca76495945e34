#include <gtest/gtest.h>

#include <string>

#include "fakes/memory_file_store.h"
#include "fakes/recording_storage_status.h"
#include "state/calendar.h"
#include "state/timed_names.h"

namespace vornic {
namespace {

TEST(Calendar, MinutesCountAcrossMonthsYearsAndLeapDays) {
  const LocalTime start{2024, 2, 28, 23, 30, 59};
  EXPECT_EQ(FormatMinute(MinuteNumber(start)), "2024-02-28 23:30");
  EXPECT_EQ(FormatMinute(MinuteNumber(start) + 60), "2024-02-29 00:30");
  EXPECT_EQ(FormatMinute(MinuteNumber(start) + 2 * 1440), "2024-03-01 23:30");
  EXPECT_EQ(FormatMinute(MinuteNumber({2024, 12, 31, 23, 59, 0}) + 1), "2025-01-01 00:00");
  EXPECT_EQ(FormatMinute(MinuteNumber({2024, 5, 1, 20, 15, 0}) + 365 * 1440), "2025-05-01 20:15");
  EXPECT_EQ(MinuteNumber({1970, 1, 1, 0, 0, 0}), 0);
  EXPECT_EQ(FormatMinute(-1), "1969-12-31 23:59");
}

TEST(Calendar, ParsesOnlyRealMinutesInTheirOneForm) {
  EXPECT_EQ(ParseMinute("2024-02-29 00:30"), MinuteNumber({2024, 2, 29, 0, 30, 0}));
  for (const char* text : {"2023-02-29 00:30", "2024-13-01 00:00", "2024-05-01 24:00",
                           "2024-05-01 20:60", "2024-05-01 20:15:00", "2024-5-1 20:15",
                           " 2024-05-01 20:15", "2024/05/01 20:15", ""}) {
    EXPECT_FALSE(ParseMinute(text).has_value()) << text;
  }
}

TEST(TimedNames, ReadBackAsWrittenAndSkipLinesMendedBadly) {
  const TimedNames names = {{"Bobby", 1000}, {"tab\there", 2000}, {"back\\slash", 3000},
                            {"Grüße", 4000}};
  EXPECT_EQ(ParseTimedNames(FormatTimedNames(names)), names);
  EXPECT_EQ(FormatTimedNames({{"Bobby", MinuteNumber({2024, 5, 8, 20, 16, 0})}}),
            "Bobby\t2024-05-08 20:16\r\n");
  // Read by hand-written lines: LF ends, no last line end, junk skipped.
  const TimedNames read = ParseTimedNames(
      "Al\t2024-05-08 20:16\nno time here\n\tjust a time 2024-05-08 20:16\nCarl 99\t2024-05-09 "
      "07:00");
  EXPECT_EQ(read, (TimedNames{{"Al", MinuteNumber({2024, 5, 8, 20, 16, 0})},
                              {"Carl 99", MinuteNumber({2024, 5, 9, 7, 0, 0})}}));
}

// A file held open by another program at start is never replaced while it
// cannot be read; the first save after it can be read again keeps both this
// run's changes and its own ends for names this run left alone.
TEST(TimedNamesFile, HeldAtStartIsReadAgainBeforeItIsReplaced) {
  const std::string folder = "C:\\Users\\kay\\AppData\\Local\\Vornic";
  const std::string path = folder + "\\permi-ends.txt";
  testing::MemoryFileStore files;
  testing::RecordingStorageStatus status;
  files.folders.insert(folder);
  files.files[path] =
      "Old\t2024-06-01 12:00\r\nMadePermanent\t2024-06-01 12:00\r\n"
      "Retimed\t2024-06-01 12:00\r\n";
  files.held.insert(path);
  TimedNamesFile ends(files, status, folder, "permi-ends.txt");
  ends.Load();
  EXPECT_TRUE(ends.names().empty());

  ends.Set("New", 100);
  EXPECT_FALSE(ends.Save());
  EXPECT_FALSE(ends.StoredWhole());
  EXPECT_EQ(files.writes, 0);  // never replaced unread
  ASSERT_FALSE(status.reports.empty());
  EXPECT_EQ(status.reports.back().problem, ListFileProblem::Unreadable);

  ends.Drop("MadePermanent");  // had no end in memory, yet its stored one is out of date
  ends.Set("Retimed", 200);
  files.held.clear();
  EXPECT_TRUE(ends.Save());
  EXPECT_TRUE(ends.StoredWhole());
  EXPECT_EQ(files.files[path],
            "New\t1970-01-01 01:40\r\nRetimed\t1970-01-01 03:20\r\nOld\t2024-06-01 12:00\r\n");
  EXPECT_EQ(status.reports.back().problem, ListFileProblem::None);

  // Read once, the file is the truth again: a later drop is simply gone.
  ends.Drop("Old");
  EXPECT_TRUE(ends.Save());
  EXPECT_EQ(files.files[path], "New\t1970-01-01 01:40\r\nRetimed\t1970-01-01 03:20\r\n");
}

}  // namespace
}  // namespace vornic
