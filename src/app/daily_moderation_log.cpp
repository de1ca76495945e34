#include "app/daily_moderation_log.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>

#include "state/daily_log_files.h"

namespace vornic {

DailyModerationLog::DailyModerationLog(Parts parts) : parts_(std::move(parts)) {}

std::int64_t DailyModerationLog::CaseNumber() {
  if (open_.empty() || parts_.cases == nullptr) return 0;
  if (open_.back() == 0) open_.back() = parts_.cases->Next();
  return open_.back();
}

void DailyModerationLog::Record(LogEvent event, const std::string& name,
                                const std::string& detail) {
  std::int64_t caseNumber = 0;
  if (LogEventOpensCase(event) && parts_.cases != nullptr) {
    caseNumber = open_.empty() ? parts_.cases->Next() : CaseNumber();
  }
  const LocalTime time = parts_.now();
  const std::string room = parts_.roomCaption ? parts_.roomCaption() : std::string();
  const std::string file = DailyLogFileName(time);
  std::string line = FormatLogLine(time, room, LogEventName(event), name, detail, caseNumber);
  if (begun_.insert(file).second) {
    // A run killed while writing leaves its last line without its end: this
    // run's first line must not be glued to it.
    constexpr auto kPastTheEnd = std::numeric_limits<std::uint64_t>::max();
    const std::optional<LogStore::Read> end = parts_.store.ReadFrom(file, kPastTheEnd);
    if (end && end->size > 0) {
      const std::optional<LogStore::Read> last = parts_.store.ReadFrom(file, end->size - 1);
      if (last && last->bytes != "\n") line.insert(0, "\r\n");
    }
  }
  // The result is not looked at: a lost line must not change what the
  // guard does, and trying again would only slow it.
  (void)parts_.store.Append(file, line);
}

std::int64_t HighestLoggedCase(LogStore& store) {
  std::int64_t highest = 0;
  for (const std::string& name : store.FileNames()) {
    const std::optional<LogStore::Read> read = store.ReadFrom(name, 0);
    if (!read) continue;
    std::string_view bytes = read->bytes;
    std::size_t start = 0;
    while (start < bytes.size()) {
      std::size_t end = bytes.find('\n', start);
      if (end == std::string_view::npos) end = bytes.size();
      std::string_view line = bytes.substr(start, end - start);
      start = end + 1;
      const std::size_t tab = line.rfind('\t');
      // The sixth field of a line of five tabs.
      if (tab == std::string_view::npos || std::count(line.begin(), line.end(), '\t') != 5)
        continue;
      highest = std::max(highest, ParseCaseNumber(line.substr(tab + 1)));
    }
  }
  return highest;
}

}  // namespace vornic
