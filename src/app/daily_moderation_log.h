#pragma once
// The moderation log as files: each event becomes one line (state/log_line.h)
// appended to the file of its day (state/daily_log_files.h) in a LogStore,
// the lines of an action on a member with their case number
// (state/case_numbers.h).
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "commands/moderation_log.h"
#include "state/case_numbers.h"
#include "state/log_line.h"
#include "state/log_store.h"

namespace vornic {

class DailyModerationLog : public ModerationLog {
 public:
  struct Parts {
    LogStore& store;
    std::function<LocalTime()> now;                // the local time
    std::function<std::string()> roomCaption;      // the front chat room's caption, "" when none
    CaseNumbers* cases = nullptr;                  // none: no case numbers
  };
  // The store (and the case numbers) must outlive the log; neither function
  // may pump events.
  explicit DailyModerationLog(Parts parts);

  // One append per event; a failed one is dropped (see ModerationLog).
  void Record(LogEvent event, const std::string& name, const std::string& detail) override;
  void OpenCase() override { open_.push_back(0); }
  void CloseCase() override {
    if (!open_.empty()) open_.pop_back();
  }
  std::int64_t CaseNumber() override;

 private:
  Parts parts_;
  // The open cases, innermost last; 0 until one has its number.
  std::vector<std::int64_t> open_;
  // The files this run has written to: the first write to each starts on a
  // line of its own.
  std::set<std::string> begun_;
};

// The highest case number the logs in `store` hold; 0 when none.
std::int64_t HighestLoggedCase(LogStore& store);

}  // namespace vornic
