#pragma once
// SettingsStore in the registry: HKEY_CURRENT_USER\Software\Vornic\Info, one
// string value per key. A value someone stored as another type (a number,
// say, with regedit or reg add) is read as its text and written back as a
// string, never taken for a missing one; see ReadRegistryText.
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

// Reads a REG_SZ value; "" when the key or value is missing or of another
// type. For records only Vornic writes, always as REG_SZ (the password
// hash): a value of another type is not one of them.
std::string ReadRegistryString(const std::wstring& keyPath, const std::string& name);
// Reads a value as the text a person meant by it: REG_SZ as it is,
// REG_EXPAND_SZ as written (variables not expanded, so that the text stays
// what was typed and reads the same once written back as REG_SZ), the first
// string of a REG_MULTI_SZ, REG_DWORD, REG_DWORD_BIG_ENDIAN and REG_QWORD
// as unsigned decimal numbers. "" when the key or value is missing, of
// another type (binary data) or a number of the wrong size.
std::string ReadRegistryText(const std::wstring& keyPath, const std::string& name);
// Creates the key when needed; returns false when the value was not stored.
bool WriteRegistryString(const std::wstring& keyPath, const std::string& name,
                         const std::string& value);
// True when the value is gone afterwards, also when it was never there;
// false when it is still there (no access, a registry error).
bool DeleteRegistryValue(const std::wstring& keyPath, const std::string& name);

}  // namespace vornic
