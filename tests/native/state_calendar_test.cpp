#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace vornic
