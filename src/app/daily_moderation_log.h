#pragma once
// The moderation log as files: each event becomes one line (state/log_line.h)
// appended to the file of its day (state/daily_log_files.h) in a LogStore.
#include <functional>
#include <string>

#include "commands/moderation_log.h"
#include "state/log_line.h"
#include "state/log_store.h"

namespace vornic {

class DailyModerationLog : public ModerationLog {
 public:
  struct Parts {
    LogStore& store;
    std::function<LocalTime()> now;                // the local time
    std::function<std::string()> roomCaption;      // the front chat room's caption, "" when none
  };
  // The store must outlive the log; neither function may pump events.
  explicit DailyModerationLog(Parts parts);

  // One append per event; a failed one is dropped (see ModerationLog).
  void Record(LogEvent event, const std::string& name, const std::string& detail) override;

 private:
  Parts parts_;
};

}  // namespace vornic
