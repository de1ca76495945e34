#pragma once
// Whole-file reads and replacements for the list files.
// Contract: contents are UTF-8 inside the program; the Windows adapter
// converts to and from the ANSI code page. ReadWhole gives nothing when the
// file cannot be opened. ReplaceWhole writes a temporary file in the same
// folder and swaps it in with one replace, so the file is always either the
// old one or the new one, whole; on any failure it leaves the old file as it
// was and returns false. Neither call pumps events or throws.
#include <optional>
#include <string>

namespace vornic {

class FileStore {
 public:
  virtual ~FileStore() = default;
  virtual std::optional<std::string> ReadWhole(const std::string& path) = 0;
  virtual bool ReplaceWhole(const std::string& path,
                            const std::string& contents) = 0;
};

}  // namespace vornic
