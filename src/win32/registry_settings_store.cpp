#include "win32/registry_settings_store.h"

#include <windows.h>

#include <utility>
#include <vector>

#include "win32/ansi_text.h"

namespace vornic {

std::string ReadRegistryString(const std::wstring& keyPath, const std::string& name) {
  HKEY key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_QUERY_VALUE, &key) !=
      ERROR_SUCCESS)
    return {};
  std::wstring valueName = Utf8ToWide(name);
  DWORD type = 0;
  DWORD bytes = 0;
  std::string result;
  if (RegQueryValueExW(key, valueName.c_str(), nullptr, &type, nullptr, &bytes) ==
          ERROR_SUCCESS &&
      type == REG_SZ) {
    std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key, valueName.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(buffer.data()), &size) == ERROR_SUCCESS &&
        type == REG_SZ) {
      // The stored string may or may not carry its terminator.
      std::wstring_view text(buffer.data(), size / sizeof(wchar_t));
      if (auto end = text.find(L'\0'); end != std::wstring_view::npos) text = text.substr(0, end);
      result = WideToUtf8(text);
    }
  }
  RegCloseKey(key);
  return result;
}

bool WriteRegistryString(const std::wstring& keyPath, const std::string& name,
                         const std::string& value) {
  HKEY key;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                      nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  std::wstring wide = Utf8ToWide(value);
  LONG status = RegSetValueExW(key, Utf8ToWide(name).c_str(), 0, REG_SZ,
                               reinterpret_cast<const BYTE*>(wide.c_str()),
                               static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

bool DeleteRegistryValue(const std::wstring& keyPath, const std::string& name) {
  HKEY key;
  LONG status = RegOpenKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_SET_VALUE, &key);
  if (status == ERROR_FILE_NOT_FOUND) return true;  // no key, so no value
  if (status != ERROR_SUCCESS) return false;
  status = RegDeleteValueW(key, Utf8ToWide(name).c_str());
  RegCloseKey(key);
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

RegistrySettingsStore::RegistrySettingsStore(std::wstring keyPath)
    : keyPath_(std::move(keyPath)) {}

std::string RegistrySettingsStore::Read(const std::string& key) {
  return ReadRegistryString(keyPath_, key);
}

void RegistrySettingsStore::Write(const std::string& key, const std::string& value) {
  WriteRegistryString(keyPath_, key, value);
}

}  // namespace vornic
