#include "app/daily_moderation_log.h"

#include <utility>

#include "state/daily_log_files.h"

namespace vornic {

DailyModerationLog::DailyModerationLog(Parts parts) : parts_(std::move(parts)) {}

void DailyModerationLog::Record(LogEvent event, const std::string& name,
                                const std::string& detail) {
  const LocalTime time = parts_.now();
  const std::string room = parts_.roomCaption ? parts_.roomCaption() : std::string();
  // The result is not looked at: a lost line must not change what the
  // guard does, and trying again would only slow it.
  (void)parts_.store.Append(DailyLogFileName(time),
                            FormatLogLine(time, room, LogEventName(event), name, detail));
}

}  // namespace vornic
