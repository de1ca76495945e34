#include "app/would_catch_tally.h"

#include <optional>
#include <string_view>
#include <utility>

#include "state/daily_log_files.h"

namespace vornic {

std::string WouldCatchTodayText(int count) {
  return count > 0 ? std::to_string(count) + " would-catch today" : "";
}

WouldCatchTally::WouldCatchTally(Parts parts) : parts_(std::move(parts)) {}

void WouldCatchTally::CountFromFile(const LocalTime& today) {
  day_ = DailyLogFileName(today);
  count_ = 0;
  const std::optional<LogStore::Read> read = parts_.store.ReadFrom(day_, 0);
  if (!read) return;
  // The event is a line's third field: time, room, event.
  const std::string_view bytes = read->bytes;
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = bytes.substr(start, end - start);
    const std::size_t room = line.find('\t');
    const std::size_t event = room == std::string_view::npos ? room : line.find('\t', room + 1);
    if (event != std::string_view::npos &&
        line.substr(event + 1).starts_with(std::string(LogEventName(LogEvent::WouldCatch)) + "\t")) {
      ++count_;
    }
    start = end + 1;
  }
}

int WouldCatchTally::Today() {
  const int before = count_;
  const LocalTime today = parts_.now();
  if (DailyLogFileName(today) != day_) CountFromFile(today);
  if (count_ != before && parts_.counted) parts_.counted(count_);
  return count_;
}

void WouldCatchTally::Record(LogEvent event, const std::string& name, const std::string& detail) {
  parts_.log.Record(event, name, detail);
  if (event != LogEvent::WouldCatch) return;
  const LocalTime today = parts_.now();
  if (DailyLogFileName(today) != day_) {
    CountFromFile(today);  // this line is in the file already
  } else {
    ++count_;
  }
  if (parts_.counted) parts_.counted(count_);
}

}  // namespace vornic
