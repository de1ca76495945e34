#include "state/daily_log_files.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "state/calendar.h"

namespace vornic {
namespace {

struct Date {
  int year, month, day;
};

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
  const std::int64_t age =
      DayNumber(today.year, today.month, today.day) - DayNumber(date->year, date->month, date->day);
  return age > kLogKeepDays;
}

void RemoveExpiredDailyLogs(LogStore& store, const LocalTime& today) {
  for (const std::string& name : store.FileNames()) {
    if (IsExpiredDailyLog(name, today)) store.Remove(name);
  }
}

}  // namespace vornic
