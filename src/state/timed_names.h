#pragma once
// Names with an end, kept beside the lists in the user's folder in a file a
// person can read and mend: one a line, the name, a tab and the end in
// local time "YYYY-MM-DD HH:MM", each line ended by CR LF, UTF-8. A tab,
// line break or backslash in a name is written escaped as the moderation
// log writes it ("\t", "\n", "\r", "\\", "\xHH"). The timed permi-x
// entries and the flood guard's pending lifts are kept so.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "state/file_store.h"
#include "state/storage_status.h"

namespace vornic {

struct TimedName {
  std::string name;
  std::int64_t end = 0;  // a minute number (state/calendar.h)
  bool operator==(const TimedName&) const = default;
};
using TimedNames = std::vector<TimedName>;

std::string FormatTimedNames(const TimedNames& names);
// Every line that reads as a name, a tab and a time; any other line (one
// mended badly by hand, say) is skipped rather than guessed at.
TimedNames ParseTimedNames(std::string_view text);

// One such file. Loaded once at start; saved whole after every change,
// through the file store's one-step replace. A file that is there but
// cannot be read is never replaced: its changes stay in memory, as for the
// lists, and `status` hears of it. Each later save reads it again first;
// once it reads, its names that this run has not set or dropped join those
// in memory, and the whole is stored.
class TimedNamesFile {
 public:
  // `folder` is the user's folder ("" when there is none: nothing is kept).
  TimedNamesFile(FileStore& files, StorageStatus& status, const std::string& folder,
                 std::string fileName);

  const TimedNames& names() const { return names_; }
  const std::string& Path() const { return path_; }
  // `name` ends at `end`, in place of any end it had.
  void Set(const std::string& name, std::int64_t end);
  // True when `name` had an end.
  bool Drop(const std::string& name);

  void Load();
  // True when stored.
  bool Save();
  // False while a change is held only in memory.
  bool StoredWhole() const { return !unsaved_; }

 private:
  bool Store();
  bool ReadBack();

  FileStore& files_;
  StorageStatus& status_;
  std::string folder_;
  std::string name_;
  std::string path_;
  bool unread_ = false;
  bool unsaved_ = false;
  // Names set or dropped while the file was unread: its old ends for them
  // are out of date.
  std::set<std::string> settled_;
  TimedNames names_;
};

}  // namespace vornic
