#pragma once
// Today's count of the catches the guards that watch would have made, for
// the bar's tooltip ("3 would-catch today"): a ModerationLog that hands
// every event on to the real log and counts the would-catch ones as they
// are written. Its first count, and the first after midnight, come from
// today's log file, so that a restart keeps the day's figure.
#include <cstdint>
#include <functional>
#include <string>

#include "commands/moderation_log.h"
#include "state/calendar.h"
#include "state/log_store.h"

namespace vornic {

// "3 would-catch today"; "" for none.
std::string WouldCatchTodayText(int count);

class WouldCatchTally : public ModerationLog {
 public:
  struct Parts {
    ModerationLog& log;               // where every event goes
    LogStore& store;                  // the day files the log writes
    std::function<LocalTime()> now;   // the local time
    std::function<void(int)> counted;  // the count changed (none: not told)
  };
  // Every reference must outlive the tally; the functions pump no events.
  explicit WouldCatchTally(Parts parts);

  void Record(LogEvent event, const std::string& name, const std::string& detail) override;
  // Cases are the real log's, handed on as they are.
  void OpenCase() override { parts_.log.OpenCase(); }
  void CloseCase() override { parts_.log.CloseCase(); }
  std::int64_t CaseNumber() override { return parts_.log.CaseNumber(); }
  // Today's count; at a new day, counted again from its file.
  int Today();

 private:
  void CountFromFile(const LocalTime& today);

  Parts parts_;
  std::string day_;  // the day file counted
  int count_ = 0;
};

}  // namespace vornic
