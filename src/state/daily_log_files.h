#pragma once
// The moderation log's files: one a day, named after its local date
// ("2024-05-01.log"), kept for kLogKeepDays days.
#include <string>
#include <string_view>

#include "state/log_line.h"
#include "state/log_store.h"

namespace vornic {

// A day's log is removed once its date lies more than this many days before
// today: on 2024-05-31 the log of 2024-05-01 stays, that of 2024-04-30 goes.
inline constexpr int kLogKeepDays = 30;

// "YYYY-MM-DD.log" for the day of `time`.
std::string DailyLogFileName(const LocalTime& time);

// True for a file named exactly as DailyLogFileName names them, after a
// real calendar date more than kLogKeepDays days before `today`. Any other
// name, even one that only looks alike, is not a daily log and never
// expires; neither does a date after today.
bool IsExpiredDailyLog(std::string_view fileName, const LocalTime& today);

// Removes the expired daily logs from the store; leaves every other file.
void RemoveExpiredDailyLogs(LogStore& store, const LocalTime& today);

}  // namespace vornic
