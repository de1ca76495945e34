// The Win32 adapters against the real registry, file system and crypto
// library (run under Wine).
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "win32/ansi_text.h"
#include "win32/password_hash.h"
#include "win32/registry_settings_store.h"
#include "win32/win32_file_store.h"

namespace vornic {
namespace {

const wchar_t kTestKey[] = L"Software\\VornicAdapterTest\\Info";

std::string ReadBytes(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::wstring TempFolder() {
  wchar_t path[MAX_PATH];
  GetTempPathW(MAX_PATH, path);
  std::wstring folder = std::wstring(path) + L"vornic-adapter-test";
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

TEST(RegistrySettingsStore, StringsRoundTripAndOtherTypesReadEmpty) {
  RegistrySettingsStore store(kTestKey);
  EXPECT_EQ(store.Read("missing"), "");
  store.Write("handle", "new user \xC2\xBB");
  EXPECT_EQ(store.Read("handle"), "new user \xC2\xBB");
  store.Write("handle", "");
  EXPECT_EQ(store.Read("handle"), "");

  HKEY key;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kTestKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  DWORD number = 7;
  RegSetValueExW(key, L"loads", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                 sizeof number);
  RegCloseKey(key);
  EXPECT_EQ(store.Read("loads"), "");
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VornicAdapterTest");
}

TEST(Win32FileStore, ReplacesWholeInTheAnsiCodePage) {
  Win32FileStore files;
  std::wstring path = TempFolder() + L"\\word.txt";
  std::string utf8Path = WideToUtf8(path);
  ASSERT_TRUE(files.ReplaceWhole(utf8Path, "caf\xC3\xA9\r\n\xC2\xBB\r\n"));
  EXPECT_EQ(ReadBytes(path), Utf8ToAnsi("caf\xC3\xA9\r\n\xC2\xBB\r\n"));
  auto back = files.ReadWhole(utf8Path);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, "caf\xC3\xA9\r\n\xC2\xBB\r\n");
  ASSERT_TRUE(files.ReplaceWhole(utf8Path, ""));
  EXPECT_EQ(ReadBytes(path), "");
  DeleteFileW(path.c_str());
  EXPECT_FALSE(files.ReadWhole(utf8Path).has_value());
}

TEST(Win32FileStore, FailedReplaceKeepsTheOldFileAndLeavesNoTemporary) {
  Win32FileStore files;
  std::wstring folder = TempFolder();
  std::wstring path = folder + L"\\permi.txt";
  std::string utf8Path = WideToUtf8(path);
  ASSERT_TRUE(files.ReplaceWhole(utf8Path, "Bob\r\n"));
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_FALSE(files.ReplaceWhole(utf8Path, "Al\r\n"));
  EXPECT_EQ(ReadBytes(path), "Bob\r\n");
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(path.c_str());

  EXPECT_FALSE(files.ReplaceWhole(WideToUtf8(folder + L"\\no-such-folder\\x.txt"), "x\r\n"));

  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*.saving").c_str(), &found);
  EXPECT_EQ(search, INVALID_HANDLE_VALUE) << "a temporary file was left behind";
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
}

TEST(PasswordHash, StoresOnlyASaltedHashAndChecksIt) {
  ClearReservedHandlePassword();
  StoredPasswordCheck check;
  EXPECT_FALSE(ReservedHandlePasswordIsSet());
  EXPECT_FALSE(check.Matches("")) << "no password set must never match";
  EXPECT_FALSE(check.Matches("anything"));

  ASSERT_TRUE(StoreReservedHandlePassword("s3cret \xC3\xA9"));
  EXPECT_TRUE(ReservedHandlePasswordIsSet());
  std::string stored = ReadRegistryString(L"Software\\Vornic\\Security", "ReservedHandlePassword");
  EXPECT_EQ(stored.find("s3cret"), std::string::npos);
  EXPECT_EQ(stored.rfind("pbkdf2-sha256$", 0), 0u);
  EXPECT_TRUE(check.Matches("s3cret \xC3\xA9"));
  EXPECT_FALSE(check.Matches("S3cret \xC3\xA9"));
  EXPECT_FALSE(check.Matches(""));

  // The same password gets a different salt each time it is set.
  ASSERT_TRUE(StoreReservedHandlePassword("s3cret \xC3\xA9"));
  EXPECT_NE(ReadRegistryString(L"Software\\Vornic\\Security", "ReservedHandlePassword"), stored);
  ClearReservedHandlePassword();
  EXPECT_FALSE(check.Matches("s3cret \xC3\xA9"));
}

TEST(PasswordHash, RejectsMalformedRecords) {
  for (const char* text : {"", "plain", "pbkdf2-sha256$", "pbkdf2-sha256$0$00$00",
                           "pbkdf2-sha256$10$zz$00", "pbkdf2-sha256$10$0011$0011",
                           "pbkdf2-sha256$-1$00$0000000000000000000000000000000000000000000000000000000000000000"}) {
    EXPECT_FALSE(ParsePasswordRecord(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace vornic
