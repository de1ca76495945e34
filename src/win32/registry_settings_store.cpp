/*
 * Reads, writes and deletes single values under HKEY_CURRENT_USER, with UTF-8 towards the callers
 * and UTF-16 towards the registry. Both readers share one query helper that fetches type and raw
 * bytes; one accepts plain strings only, the other also turns numbers into decimal text. A missing
 * key, a missing value and an unsuitable type all read as "", just like an empty string. The store
 * class binds the text reader and the string writer to one key path.
 */
#include "win32/registry_settings_store.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "win32/ansi_text.h"

namespace vornic {

namespace {

struct RegistryValue {
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

// The value's type and data; none when the key or the value is missing.
std::optional<RegistryValue> QueryValue(const std::wstring& keyPath, const std::string& name) {
  HKEY key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_QUERY_VALUE, &key) !=
      ERROR_SUCCESS)
    return std::nullopt;
  const std::wstring valueName = Utf8ToWide(name);
  RegistryValue value;
  DWORD size = 0;
  // Without a buffer this call reports only the type and the size in bytes.
  LONG status = RegQueryValueExW(key, valueName.c_str(), nullptr, &value.type, nullptr, &size);
  // Another program may make the value longer between the two calls.
  while (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) {
    // After ERROR_MORE_DATA, size holds the length now needed, so the next round has a larger
    // buffer.
    value.data.resize(size);
    status = RegQueryValueExW(key, valueName.c_str(), nullptr, &value.type, value.data.data(),
                              &size);
    if (status == ERROR_SUCCESS) {
      // The value may also have become shorter: keep only the bytes delivered.
      value.data.resize(size);
      break;
    }
  }
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) return std::nullopt;
  return value;
}

// A string's UTF-16 data up to its first NUL: it may or may not carry its
// terminator, and a multi-string's first string ends at the first NUL.
std::string FirstString(const std::vector<BYTE>& data) {
  // The division drops an odd last byte: 7 bytes give 3 characters.
  std::wstring text(data.size() / sizeof(wchar_t), L'\0');
  std::memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
  if (auto end = text.find(L'\0'); end != std::wstring::npos) text.resize(end);
  return WideToUtf8(text);
}

template <class Number>
std::string NumberText(const std::vector<BYTE>& data) {
  // The data must be exactly as wide as the number, so a REG_DWORD holding 3 bytes reads as "".
  if (data.size() != sizeof(Number)) return {};
  Number number;
  std::memcpy(&number, data.data(), sizeof number);
  return std::to_string(number);
}

}  // namespace

// Strict about the type: even REG_EXPAND_SZ gives "".
std::string ReadRegistryString(const std::wstring& keyPath, const std::string& name) {
  const std::optional<RegistryValue> value = QueryValue(keyPath, name);
  return value && value->type == REG_SZ ? FirstString(value->data) : std::string();
}

std::string ReadRegistryText(const std::wstring& keyPath, const std::string& name) {
  const std::optional<RegistryValue> value = QueryValue(keyPath, name);
  if (!value) return {};
  switch (value->type) {
    case REG_SZ:
    case REG_EXPAND_SZ:  // as written: "%USERNAME%" stays those ten characters
    case REG_MULTI_SZ:   // its first string
      return FirstString(value->data);
    case REG_DWORD:
      return NumberText<std::uint32_t>(value->data);
    case REG_DWORD_BIG_ENDIAN: {
      // Reversed into the machine's little-endian order: 00 00 00 05 becomes 05 00 00 00 and reads
      // as 5.
      std::vector<BYTE> data(value->data.rbegin(), value->data.rend());
      return NumberText<std::uint32_t>(data);
    }
    case REG_QWORD:
      return NumberText<std::uint64_t>(value->data);
    default:
      return {};
  }
}

bool WriteRegistryString(const std::wstring& keyPath, const std::string& name,
                         const std::string& value) {
  HKEY key;
  // Opens the key, or creates it when it is missing, so a first write needs no preparation.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                      nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  std::wstring wide = Utf8ToWide(value);
  // The size counts bytes and includes the terminator: "abc" takes (3 + 1) * 2 = 8.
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
  // A value that was already gone counts as deleted, so deleting twice succeeds.
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

RegistrySettingsStore::RegistrySettingsStore(std::wstring keyPath)
    : keyPath_(std::move(keyPath)) {}

std::string RegistrySettingsStore::Read(const std::string& key) {
  // Nothing is cached, so a change made by another program shows at the next read.
  return ReadRegistryText(keyPath_, key);
}

void RegistrySettingsStore::Write(const std::string& key, const std::string& value) {
  // Always stored as REG_SZ: a REG_DWORD of 42 rewritten as "42" changes type but reads the same.
  WriteRegistryString(keyPath_, key, value);
}

}  // namespace vornic
