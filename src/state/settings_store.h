#pragma once
// Per-user string settings of application "Vornic", section "Info".
// Contract: a missing key, or a value that is not a string, reads as "".
// Write stores at once; a failed write is not reported. Neither call pumps
// events or throws.
#include <string>

namespace vornic {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual std::string Read(const std::string& key) = 0;
  virtual void Write(const std::string& key, const std::string& value) = 0;
};

}  // namespace vornic
