#pragma once
// Settings kept in a map, for the handler's and the sequences' tests.
#include <map>
#include <string>

#include "state/settings_store.h"

namespace vornic {

class MemorySettingsStore : public SettingsStore {
 public:
  std::string Read(const std::string& key) override {
    auto found = values.find(key);
    return found == values.end() ? std::string() : found->second;
  }
  void Write(const std::string& key, const std::string& value) override {
    values[key] = value;
  }
  std::map<std::string, std::string> values;
};

}  // namespace vornic
