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
  const auto numbers = NumbersInShape(name, "0000-00-00.log");
  if (!numbers) return std::nullopt;
  const Date date{(*numbers)[0], (*numbers)[1], (*numbers)[2]};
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
