#pragma once
// FileStore on the Windows file system: contents on disk in the system's
// ANSI code page, UTF-8 or UTF-16 (see TextEncoding), replaced through a
// temporary file in the same folder.
#include "state/file_store.h"
#include "win32/ansi_text.h"

namespace vornic {

class Win32FileStore : public FileStore {
 public:
  FileRead ReadWhole(const std::string& path) override;
  bool ReplaceWhole(const std::string& path, const std::string& contents,
                    TextEncoding encoding) override;
  bool MakeFolder(const std::string& path) override;
  std::optional<FileStamp> StampOf(const std::string& path) override;

 private:
  SystemAnsiCodePage codePage_;
};

}  // namespace vornic
