#pragma once
// FileStore on the Windows file system: contents in the ANSI code page on
// disk, replaced through a temporary file in the same folder.
#include "state/file_store.h"

namespace vornic {

class Win32FileStore : public FileStore {
 public:
  FileRead ReadWhole(const std::string& path) override;
  bool ReplaceWhole(const std::string& path, const std::string& contents) override;
  bool MakeFolder(const std::string& path) override;
};

}  // namespace vornic
