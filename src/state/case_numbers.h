#pragma once
// The moderation log's case numbers (docs/BEHAVIOUR.md, "Case numbers"):
// the highest number handed out is kept in "cases.txt" beside the lists,
// one decimal number and CR LF, replaced whole through the file store's
// one-step replace before the number is used. A kill during that save
// leaves the old file or the new one, never a torn one; a number stored
// but never logged is only skipped. A save that fails still hands the
// number out: the log line that carries it is then what keeps it, since
// the next start numbers on from the highest number the logs hold too.
#include <cstdint>
#include <string>

#include "state/file_store.h"

namespace vornic {

class CaseNumbers {
 public:
  // `folder` is the user's folder ("" when there is none: nothing is kept
  // but what the logs hold).
  CaseNumbers(FileStore& files, const std::string& folder);

  // At start: numbers go on after the file's and `highestLogged`, the
  // highest the logs hold, whichever is higher.
  void Start(std::int64_t highestLogged);
  // The next number, stored first.
  std::int64_t Next();
  const std::string& Path() const { return path_; }

 private:
  FileStore& files_;
  std::string folder_;
  std::string path_;
  std::int64_t last_ = 0;
};

// The number of a text that is a case number ("41" or "#41"); 0 for any
// other text.
std::int64_t ParseCaseNumber(std::string_view text);

}  // namespace vornic
