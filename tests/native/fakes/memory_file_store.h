#pragma once
// An in-memory FileStore whose writes can be made to fail.
#include <map>
#include <optional>
#include <string>

#include "state/file_store.h"

namespace vornic::testing {

class MemoryFileStore : public FileStore {
 public:
  std::map<std::string, std::string> files;
  bool failWrites = false;
  int writes = 0;

  std::optional<std::string> ReadWhole(const std::string& path) override {
    auto found = files.find(path);
    if (found == files.end()) return std::nullopt;
    return found->second;
  }
  bool ReplaceWhole(const std::string& path,
                    const std::string& contents) override {
    ++writes;
    if (failWrites) return false;
    files[path] = contents;
    return true;
  }
};

}  // namespace vornic::testing
