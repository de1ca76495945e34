#include "state/calendar.h"

#include <cstdio>

namespace vornic {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::int64_t DayNumber(int year, int month, int day) {
  const std::int64_t y = year - (month <= 2 ? 1 : 0);
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yearOfEra = y - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

std::int64_t MinuteNumber(const LocalTime& time) {
  return DayNumber(time.year, time.month, time.day) * 1440 + time.hour * 60 + time.minute;
}

LocalTime FromMinuteNumber(std::int64_t minutes) {
  std::int64_t days = minutes / 1440;
  std::int64_t inDay = minutes % 1440;
  if (inDay < 0) {
    inDay += 1440;
    --days;
  }
  // H. Hinnant's civil_from_days.
  const std::int64_t z = days + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t dayOfEra = z - era * 146097;
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  LocalTime time;
  time.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  time.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  time.year = static_cast<int>(yearOfEra + era * 400 + (time.month <= 2 ? 1 : 0));
  time.hour = static_cast<int>(inDay / 60);
  time.minute = static_cast<int>(inDay % 60);
  return time;
}

std::string FormatMinute(std::int64_t minutes) {
  const LocalTime time = FromMinuteNumber(minutes);
  char text[80];  // room for any int values
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", time.year, time.month, time.day,
                time.hour, time.minute);
  return text;
}

std::optional<std::vector<int>> NumbersInShape(std::string_view text, std::string_view shape) {
  if (text.size() != shape.size()) return std::nullopt;
  std::vector<int> numbers;
  bool inNumber = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool isDigit = text[i] >= '0' && text[i] <= '9';
    if (shape[i] != '0') {
      if (text[i] != shape[i]) return std::nullopt;
      inNumber = false;
      continue;
    }
    if (!isDigit) return std::nullopt;
    if (!inNumber) numbers.push_back(0);
    numbers.back() = numbers.back() * 10 + (text[i] - '0');
    inNumber = true;
  }
  return numbers;
}

std::optional<std::int64_t> ParseMinute(std::string_view text) {
  const auto numbers = NumbersInShape(text, "0000-00-00 00:00");
  if (!numbers) return std::nullopt;
  const LocalTime time{(*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3], (*numbers)[4], 0};
  if (time.month < 1 || time.month > 12 || time.day < 1 ||
      time.day > DaysInMonth(time.year, time.month) || time.hour > 23 || time.minute > 59)
    return std::nullopt;
  return MinuteNumber(time);
}

}  // namespace vornic
