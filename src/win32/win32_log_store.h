#pragma once
// LogStore on the Windows file system: the daily moderation logs in one
// folder, %LOCALAPPDATA%\Vornic\logs for the program. Lines are written as
// the UTF-8 bytes they are, never converted to the ANSI code page.
#include <string>
#include <vector>

#include "state/log_store.h"

namespace vornic {

// %LOCALAPPDATA%\Vornic\logs (the logs folder in the user's own folder),
// UTF-8; "" when the system names no local application data folder.
std::string ModerationLogFolder();

class Win32LogStore : public LogStore {
 public:
  // `folder` is UTF-8; with "" every call fails.
  explicit Win32LogStore(std::string folder);

  bool Append(const std::string& fileName, const std::string& line) override;
  std::vector<std::string> FileNames() override;
  bool Remove(const std::string& fileName) override;
  std::optional<Read> ReadFrom(const std::string& fileName, std::uint64_t offset) override;

 private:
  std::wstring PathOf(const std::string& fileName) const;

  std::wstring folder_;
};

}  // namespace vornic
