#pragma once
// Records what the lists report about their files.
#include <string>
#include <vector>

#include "state/storage_status.h"

namespace vornic::testing {

class RecordingStorageStatus : public StorageStatus {
 public:
  struct Entry {
    std::string list;
    ListFileProblem problem;
    std::string path;
    bool operator==(const Entry&) const = default;
  };
  std::vector<Entry> reports;

  void Report(const std::string& list, ListFileProblem problem,
              const std::string& path) override {
    reports.push_back({list, problem, path});
  }
};

}  // namespace vornic::testing
