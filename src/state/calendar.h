#pragma once
// Local calendar times and the arithmetic the program needs on them: day
// and minute numbers on the proleptic Gregorian calendar, so that an end
// "in 7 days" or "at 20:15" is a plain sum and comparison.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vornic {

// A local calendar time, to the second, as the system clock gives it.
struct LocalTime {
  int year = 0;
  int month = 0;   // 1-12
  int day = 0;     // 1-31
  int hour = 0;    // 0-23
  int minute = 0;  // 0-59
  int second = 0;  // 0-59
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// Days since 1970-01-01 (H. Hinnant's days_from_civil).
std::int64_t DayNumber(int year, int month, int day);

// Minutes since 1970-01-01 00:00 of the local time, its seconds dropped;
// and back. Local time has no time zone here: an end set an hour before a
// clock change comes an hour early or late by the wall clock.
std::int64_t MinuteNumber(const LocalTime& time);
LocalTime FromMinuteNumber(std::int64_t minutes);

// The numbers of `text` when it has the `shape`, in which each "0" stands
// for a digit and any other character for itself ("0000-00-00.log" gives a
// date's three numbers); nothing for any other text.
std::optional<std::vector<int>> NumbersInShape(std::string_view text, std::string_view shape);

// "YYYY-MM-DD HH:MM", and back: nothing for any other text or a date that
// does not exist.
std::string FormatMinute(std::int64_t minutes);
std::optional<std::int64_t> ParseMinute(std::string_view text);

}  // namespace vornic
