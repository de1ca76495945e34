#pragma once
// What the main bar tells the owner about the list files: one line for each
// list that is not stored whole, and nothing once every list is. The bar
// shows a warning sign while there is text; the room is never told.
#include <functional>
#include <map>
#include <string>

#include "state/storage_status.h"

namespace vornic {

class StorageWarnings : public StorageStatus {
 public:
  // `show` gets the whole text each time it changes ("" when all is well).
  explicit StorageWarnings(std::function<void(const std::string&)> show);

  void Report(const std::string& list, ListFileProblem problem,
              const std::string& path) override;
  const std::string& Text() const { return text_; }

 private:
  std::function<void(const std::string&)> show_;
  std::map<std::string, std::string> lines_;  // by list
  std::string text_;
};

}  // namespace vornic
