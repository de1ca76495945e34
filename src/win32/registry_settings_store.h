#pragma once
// SettingsStore in the registry: HKEY_CURRENT_USER\Software\Vornic\Info, one
// string value per key.
#include <string>

#include "state/settings_store.h"

namespace vornic {

class RegistrySettingsStore : public SettingsStore {
 public:
  explicit RegistrySettingsStore(std::wstring keyPath = L"Software\\Vornic\\Info");
  std::string Read(const std::string& key) override;
  void Write(const std::string& key, const std::string& value) override;

 private:
  std::wstring keyPath_;
};

// Reads a REG_SZ value; "" when the key or value is missing or of another type.
std::string ReadRegistryString(const std::wstring& keyPath, const std::string& name);
// Creates the key when needed; returns false when the value was not stored.
bool WriteRegistryString(const std::wstring& keyPath, const std::string& name,
                         const std::string& value);
// True when the value is gone afterwards, also when it was never there;
// false when it is still there (no access, a registry error).
bool DeleteRegistryValue(const std::wstring& keyPath, const std::string& name);

}  // namespace vornic
