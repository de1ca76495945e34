#include "state/daily_log_files.h"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace vornic {
namespace {

struct Date {
  int year, month, day;
};

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's
// days_from_civil).
std::int64_t DayNumber(const Date& date) {
  const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yearOfEra = y - era * 400;
  const std::int64_t dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 +
                                 date.day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

// The date a daily log's name stands for; nothing for any other name.
std::optional<Date> DateOfDailyLog(std::string_view name) {
  constexpr std::string_view kShape = "0000-00-00.log";
  if (name.size() != kShape.size()) return std::nullopt;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const bool digitWanted = kShape[i] == '0';
    const bool isDigit = name[i] >= '0' && name[i] <= '9';
    if (digitWanted ? !isDigit : name[i] != kShape[i]) return std::nullopt;
  }
  const auto number = [&](std::size_t at, std::size_t digits) {
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) value = value * 10 + (name[i] - '0');
    return value;
  };
  const Date date{number(0, 4), number(5, 2), number(8, 2)};
  if (date.month < 1 || date.month > 12) return std::nullopt;
  if (date.day < 1 || date.day > DaysInMonth(date.year, date.month)) return std::nullopt;
  return date;
}

}  // namespace

std::string DailyLogFileName(const LocalTime& time) {
  char name[64];
  std::snprintf(name, sizeof name, "%04d-%02d-%02d.log", time.year, time.month, time.day);
  return name;
}

bool IsExpiredDailyLog(std::string_view fileName, const LocalTime& today) {
  const std::optional<Date> date = DateOfDailyLog(fileName);
  if (!date) return false;
  const std::int64_t age = DayNumber({today.year, today.month, today.day}) - DayNumber(*date);
  return age > kLogKeepDays;
}

void RemoveExpiredDailyLogs(LogStore& store, const LocalTime& today) {
  for (const std::string& name : store.FileNames()) {
    if (IsExpiredDailyLog(name, today)) store.Remove(name);
  }
}

}  // namespace vornic
