/*
 * Counts upward from one in-memory number, which Start raises to the highest number known and Next
 * stores before returning. Start has to run before the first Next, or numbering begins at 1 and
 * replaces the stored number.
 */
#include "state/case_numbers.h"

#include <algorithm>

#include "state/text.h"

namespace vornic {

std::int64_t ParseCaseNumber(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  text = TrimBlanks(text);
  if (text.starts_with('#')) text.remove_prefix(1);
  // 15 digits at most: no number of a real log comes near, and none overflows.
  if (text.empty() || text.size() > 15 || text[0] == '0') return 0;
  std::int64_t number = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') return 0;
    // "#41" arrives here as "41": 0 * 10 + 4 = 4, then 4 * 10 + 1 = 41.
    number = number * 10 + (digit - '0');
  }
  return number;
}

CaseNumbers::CaseNumbers(FileStore& files, const std::string& folder)
    : files_(files), folder_(folder), path_(folder.empty() ? std::string() : folder + "\\cases.txt") {}

void CaseNumbers::Start(std::int64_t highestLogged) {
  std::int64_t stored = 0;
  if (!path_.empty()) {
    const FileRead read = files_.ReadWhole(path_);
    if (read.outcome == FileRead::Outcome::Read) stored = ParseCaseNumber(read.contents);
  }
  // A missing or unreadable file counts as 0, and last_ keeps a repeated Start from going back.
  last_ = std::max({last_, stored, highestLogged});
}

std::int64_t CaseNumbers::Next() {
  ++last_;
  if (!path_.empty()) {
    (void)(files_.MakeFolder(folder_) &&
           files_.ReplaceWhole(path_, std::to_string(last_) + "\r\n", TextEncoding::Ansi));
  }
  return last_;
}

}  // namespace vornic
