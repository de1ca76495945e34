// The Win32 adapters against the real registry, file system and crypto
// library (run under Wine).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <fstream>
#include <limits>
#include <optional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "state/list_file.h"
#include "win32/ansi_text.h"
#include "win32/password_box.h"
#include "win32/password_hash.h"
#include "win32/registry_settings_store.h"
#include "win32/secret_text.h"
#include "win32/win32_file_store.h"
#include "win32/win32_window_system.h"
#include "win32/window_handles.h"

namespace vornic {
namespace {

const wchar_t kTestKey[] = L"Software\\VornicAdapterTest\\Info";

std::string ReadBytes(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
  std::ofstream(path.c_str(), std::ios::binary) << bytes;
}

// UTF-16 bytes with the byte-order mark, as Notepad saves "Unicode" (low
// byte first) and "Unicode big endian".
std::string Utf16(bool bigEndian, std::wstring_view text) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const wchar_t unit : text) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

struct RecordingStatus : StorageStatus {
  struct Entry {
    ListFileProblem problem;
    std::string path;
  };
  std::vector<Entry> reports;
  void Report(const std::string&, ListFileProblem problem, const std::string& path) override {
    reports.push_back({problem, path});
  }
};

std::wstring TempFolder() {
  wchar_t path[MAX_PATH];
  GetTempPathW(MAX_PATH, path);
  std::wstring folder = std::wstring(path) + L"vornic-adapter-test";
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

TEST(RegistrySettingsStore, StringsRoundTrip) {
  RegistrySettingsStore store(kTestKey);
  EXPECT_EQ(store.Read("missing"), "");
  store.Write("handle", "new user \xC2\xBB");
  EXPECT_EQ(store.Read("handle"), "new user \xC2\xBB");
  store.Write("handle", "");
  EXPECT_EQ(store.Read("handle"), "");
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VornicAdapterTest");
}

std::vector<BYTE> WideData(std::wstring_view text) {
  const auto* bytes = reinterpret_cast<const BYTE*>(text.data());
  return {bytes, bytes + text.size() * sizeof(wchar_t)};
}
template <class Number>
std::vector<BYTE> NumberData(Number number) {
  const auto* bytes = reinterpret_cast<const BYTE*>(&number);
  return {bytes, bytes + sizeof number};
}

// A setting someone stored as another type (regedit, reg add, a policy) is
// read as its text, never taken for a missing one; a write stores a string.
TEST(RegistrySettingsStore, ValuesOfOtherTypesReadAsTheirTextAndAreWrittenBackAsStrings) {
  using namespace std::string_view_literals;
  struct Case {
    const char* title;
    DWORD type;
    std::vector<BYTE> data;
    std::string text;
  } cases[] = {
      {"string", REG_SZ, WideData(L"new user \u00bb\0"sv), "new user \xC2\xBB"},
      {"string without its terminator", REG_SZ, WideData(L"41"sv), "41"},
      {"empty string", REG_SZ, WideData(L"\0"sv), ""},
      {"expandable string, not expanded", REG_EXPAND_SZ, WideData(L"%USERNAME% x\0"sv),
       "%USERNAME% x"},
      {"multi-string: its first string", REG_MULTI_SZ, WideData(L"first\0second\0\0"sv),
       "first"},
      {"empty multi-string", REG_MULTI_SZ, WideData(L"\0"sv), ""},
      {"DWORD", REG_DWORD, NumberData<std::uint32_t>(41), "41"},
      {"DWORD 0", REG_DWORD, NumberData<std::uint32_t>(0), "0"},
      {"DWORD, unsigned", REG_DWORD, NumberData<std::uint32_t>(0xFFFFFFFF), "4294967295"},
      {"big-endian DWORD", REG_DWORD_BIG_ENDIAN, {0, 0, 1, 0x29}, "297"},
      {"QWORD", REG_QWORD, NumberData<std::uint64_t>(41), "41"},
      {"QWORD, unsigned", REG_QWORD, NumberData<std::uint64_t>(~std::uint64_t{0}),
       "18446744073709551615"},
      {"DWORD of two bytes", REG_DWORD, {41, 0}, ""},
      {"binary", REG_BINARY, {'4', '1'}, ""},
      {"no type", REG_NONE, {}, ""},
  };
  RegistrySettingsStore store(kTestKey);
  for (const Case& c : cases) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kTestKey, 0, nullptr, 0,
                              KEY_SET_VALUE | KEY_QUERY_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, L"loads", 0, c.type, c.data.data(),
                             static_cast<DWORD>(c.data.size())),
              ERROR_SUCCESS)
        << c.title;
    EXPECT_EQ(store.Read("loads"), c.text) << c.title;

    store.Write("loads", store.Read("loads") + "0");
    DWORD type = REG_NONE;
    RegQueryValueExW(key, L"loads", nullptr, &type, nullptr, nullptr);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ)) << c.title;
    EXPECT_EQ(store.Read("loads"), c.text + "0") << c.title;
    RegCloseKey(key);
  }
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VornicAdapterTest");
}

// The password record is Vornic's own, written only as REG_SZ: a value of
// another type under its name is no record.
TEST(RegistrySettingsStore, RecordsReadOnlyAsStrings) {
  HKEY key;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kTestKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  const std::vector<BYTE> text = WideData(L"pbkdf2-sha256$1$x$y");
  RegSetValueExW(key, L"record", 0, REG_EXPAND_SZ, text.data(), static_cast<DWORD>(text.size()));
  RegCloseKey(key);
  EXPECT_EQ(ReadRegistryString(kTestKey, "record"), "");
  EXPECT_EQ(ReadRegistryText(kTestKey, "record"), "pbkdf2-sha256$1$x$y");
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VornicAdapterTest");
}

TEST(Win32FileStore, ReplacesWholeInTheAnsiCodePage) {
  Win32FileStore files;
  std::wstring path = TempFolder() + L"\\word.txt";
  std::string utf8Path = WideToUtf8(path);
  ASSERT_TRUE(files.ReplaceWhole(utf8Path, "caf\xC3\xA9\r\n\xC2\xBB\r\n", TextEncoding::Ansi));
  EXPECT_EQ(ReadBytes(path), Utf8ToAnsi("caf\xC3\xA9\r\n\xC2\xBB\r\n"));
  FileRead back = files.ReadWhole(utf8Path);
  ASSERT_EQ(back.outcome, FileRead::Outcome::Read);
  EXPECT_EQ(back.contents, "caf\xC3\xA9\r\n\xC2\xBB\r\n");
  EXPECT_EQ(back.encoding, TextEncoding::Ansi);
  ASSERT_TRUE(files.ReplaceWhole(utf8Path, "", TextEncoding::Ansi));
  EXPECT_EQ(ReadBytes(path), "");
  DeleteFileW(path.c_str());
  EXPECT_EQ(files.ReadWhole(utf8Path).outcome, FileRead::Outcome::Missing);
  EXPECT_EQ(files.ReadWhole(WideToUtf8(TempFolder() + L"\\no-such-folder\\word.txt")).outcome,
            FileRead::Outcome::Missing);
}

// A file's stamp, as the look every few seconds compares it: its size and
// last-write time; none for a file that is missing or a folder. A rewrite
// of the same size with a later time, or of another size, is another stamp.
TEST(Win32FileStore, AStampTellsAChangeOfSizeOrWriteTime) {
  Win32FileStore files;
  const std::wstring path = TempFolder() + L"\\stamped.txt";
  const std::string utf8Path = WideToUtf8(path);
  EXPECT_FALSE(files.StampOf(utf8Path).has_value());
  EXPECT_FALSE(files.StampOf(WideToUtf8(TempFolder())).has_value());
  WriteBytes(path, "noob\r\n");
  const std::optional<FileStamp> first = files.StampOf(utf8Path);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->size, 6u);
  EXPECT_EQ(files.StampOf(utf8Path), first) << "an unchanged file keeps its stamp";
  WriteBytes(path, "noob\r\nlamer\r\n");
  EXPECT_EQ(files.StampOf(utf8Path)->size, 13u);
  // The same size written later: the time tells it.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  FILETIME later{};
  GetSystemTimeAsFileTime(&later);
  ULARGE_INTEGER time{{later.dwLowDateTime, later.dwHighDateTime}};
  time.QuadPart += 10'000'000;  // a second on
  later = {time.LowPart, time.HighPart};
  SetFileTime(file, nullptr, nullptr, &later);
  CloseHandle(file);
  const std::optional<FileStamp> touched = files.StampOf(utf8Path);
  ASSERT_TRUE(touched.has_value());
  EXPECT_EQ(touched->size, 13u);
  EXPECT_EQ(touched->written, time.QuadPart);
  DeleteFileW(path.c_str());
  EXPECT_FALSE(files.StampOf(utf8Path).has_value());
}

// A list file edited by hand, in each encoding Notepad saves, through the
// real code page (Windows-1252 in the test prefix): what it loads as, and
// the bytes after one item is added. "ā" has no Windows-1252 form of its
// own (only the look-alike "a"), so an ANSI file that gets it turns UTF-8,
// while a UTF-16 file stays UTF-16 whatever it gets.
TEST(Win32FileStore, ListFilesInEveryEncodingLoadRightAndKeepTheirEncoding) {
  ASSERT_EQ(GetACP(), 1252u) << "the cases below are written for Windows-1252";
  const std::string mark = "\xEF\xBB\xBF";
  const std::string name = "Jos\xC3\xA9 \xE2\x82\xAC";  // "José €"
  const std::string macron = "\xC4\x81";                // "ā"
  struct Case {
    const char* title;
    std::string bytes;
    StringList loaded;
    std::string added;
    std::string saved;
  } cases[] = {
      {"ANSI", "Jos\xE9 \x80\r\n", {name}, "noob", "Jos\xE9 \x80\r\nnoob\r\n"},
      {"UTF-8", name + "\r\n", {name}, "noob", name + "\r\nnoob\r\n"},
      {"UTF-8 with a mark", mark + name + "\r\n", {name}, "noob",
       mark + name + "\r\nnoob\r\n"},
      {"ASCII gets an accent", "Bob\r\n", {"Bob"}, "Ren\xC3\xA9", "Bob\r\nRen\xE9\r\n"},
      {"ANSI gets a character it cannot hold", "Jos\xE9 \x80\r\n", {name}, macron,
       mark + name + "\r\n" + macron + "\r\n"},
      {"UTF-16 LE (Notepad's Unicode)", Utf16(false, L"Jos\u00e9 \u20ac\r\n"), {name}, "noob",
       Utf16(false, L"Jos\u00e9 \u20ac\r\nnoob\r\n")},
      {"UTF-16 BE", Utf16(true, L"Jos\u00e9 \u20ac\r\n"), {name}, "noob",
       Utf16(true, L"Jos\u00e9 \u20ac\r\nnoob\r\n")},
      {"UTF-16 gets a character ANSI cannot hold", Utf16(false, L"Bob"), {"Bob"}, macron,
       Utf16(false, L"Bob\r\n\u0101\r\n")},
  };
  Win32FileStore files;
  RecordingStatus status;
  const std::wstring path = TempFolder() + L"\\encoded.txt";
  for (const Case& c : cases) {
    WriteBytes(path, c.bytes);
    StringList list;
    ListFile file(files, status, WideToUtf8(path), "");
    file.Load(list, nullptr);
    EXPECT_EQ(list, c.loaded) << c.title;
    list.push_back(c.added);
    ASSERT_TRUE(file.Save(list)) << c.title;
    EXPECT_EQ(ReadBytes(path), c.saved) << c.title;
  }
  DeleteFileW(path.c_str());
}

TEST(Win32FileStore, FailedReplaceKeepsTheOldFileAndLeavesNoTemporary) {
  Win32FileStore files;
  std::wstring folder = TempFolder();
  std::wstring path = folder + L"\\permi.txt";
  std::string utf8Path = WideToUtf8(path);
  ASSERT_TRUE(files.ReplaceWhole(utf8Path, "Bob\r\n", TextEncoding::Ansi));
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_FALSE(files.ReplaceWhole(utf8Path, "Al\r\n", TextEncoding::Ansi));
  EXPECT_EQ(ReadBytes(path), "Bob\r\n");
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(path.c_str());

  EXPECT_FALSE(files.ReplaceWhole(WideToUtf8(folder + L"\\no-such-folder\\x.txt"), "x\r\n",
                                  TextEncoding::Ansi));
  // Nothing is made: neither the folder nor the file nor a temporary there.
  EXPECT_EQ(GetFileAttributesW((folder + L"\\no-such-folder").c_str()), INVALID_FILE_ATTRIBUTES);

  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*.saving").c_str(), &found);
  EXPECT_EQ(search, INVALID_HANDLE_VALUE) << "a temporary file was left behind";
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
}

// A list file held open by another program without read sharing (as an
// editor or a backup tool may) is "unreadable", not "missing", and is never
// replaced by the changes alone; once free, it is read and merged.
TEST(Win32FileStore, AListHeldOpenWithoutReadSharingIsNeverReplacedByItsChanges) {
  Win32FileStore files;
  RecordingStatus status;
  std::wstring path = TempFolder() + L"\\held.txt";
  std::string utf8Path = WideToUtf8(path);
  WriteBytes(path, "noob\r\nlamer\r\n");
  HANDLE holder = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  EXPECT_EQ(files.ReadWhole(utf8Path).outcome, FileRead::Outcome::Unreadable);

  StringList list;
  ListFile file(files, status, utf8Path, "");
  file.Load(list, nullptr);
  EXPECT_TRUE(list.empty());
  list.push_back("n00b");
  file.Save(list);
  CloseHandle(holder);
  EXPECT_EQ(ReadBytes(path), "noob\r\nlamer\r\n");
  ASSERT_EQ(status.reports.size(), 2u);
  EXPECT_EQ(status.reports[0].problem, ListFileProblem::Unreadable);
  EXPECT_EQ(status.reports[1].problem, ListFileProblem::Unreadable);
  EXPECT_EQ(status.reports[1].path, utf8Path);

  list.push_back("l4mer");
  file.Save(list);
  EXPECT_EQ(ReadBytes(path), "n00b\r\nl4mer\r\nnoob\r\nlamer\r\n");
  EXPECT_EQ(status.reports.back().problem, ListFileProblem::None);
  DeleteFileW(path.c_str());
}

// Bytes in no encoding Vornic reads are an unreadable file: never replaced.
TEST(Win32FileStore, AFileInNoKnownEncodingIsUnreadableAndStaysAsItIs) {
  const struct {
    const char* title;
    std::string bytes;
  } cases[] = {
      {"UTF-16 saved without its mark", std::string("n\0o\0o\0b\0\r\0\n\0", 12)},
      {"UTF-16 with an odd byte count", Utf16(false, L"noob\r\n") + "x"},
      {"UTF-16 with a lone surrogate", Utf16(true, L"no\xD800ob\r\n")},
  };
  Win32FileStore files;
  RecordingStatus status;
  const std::wstring path = TempFolder() + L"\\not-understood.txt";
  for (const auto& c : cases) {
    WriteBytes(path, c.bytes);
    EXPECT_EQ(files.ReadWhole(WideToUtf8(path)).outcome, FileRead::Outcome::Unreadable) << c.title;
    StringList list;
    ListFile file(files, status, WideToUtf8(path), "");
    file.Load(list, nullptr);
    list.push_back("lamer");
    EXPECT_FALSE(file.Save(list)) << c.title;
    EXPECT_EQ(ReadBytes(path), c.bytes) << c.title;
    EXPECT_EQ(status.reports.back().problem, ListFileProblem::Unreadable) << c.title;
  }
  DeleteFileW(path.c_str());
}

// A folder where a list file should be holds no list: it reads as missing,
// takes no save, and the list's first save moves it to the user's folder.
TEST(Win32FileStore, AFolderInAListsPlaceIsNoListAndTheFirstSaveMovesIt) {
  Win32FileStore files;
  RecordingStatus status;
  const std::wstring base = TempFolder() + L"\\folder-place";
  const std::wstring usualFolder = base + L"\\windows", userFolder = base + L"\\Vornic";
  const std::wstring usual = usualFolder + L"\\permi.txt", user = userFolder + L"\\permi.txt";
  CreateDirectoryW(base.c_str(), nullptr);
  CreateDirectoryW(usualFolder.c_str(), nullptr);
  ASSERT_TRUE(CreateDirectoryW(usual.c_str(), nullptr));

  EXPECT_EQ(files.ReadWhole(WideToUtf8(usual)).outcome, FileRead::Outcome::Missing);
  EXPECT_FALSE(files.ReplaceWhole(WideToUtf8(usual), "Bob\r\n", TextEncoding::Ansi));
  {
    StringList list;
    ListFile file(files, status, WideToUtf8(usual), WideToUtf8(userFolder));
    file.Load(list, nullptr);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(status.reports.empty()) << "a folder is no unreadable file";
    list.push_back("Bob");
    EXPECT_TRUE(file.Save(list));
    EXPECT_EQ(file.Path(), WideToUtf8(user));
    EXPECT_EQ(ReadBytes(user), "Bob\r\n");
  }
  EXPECT_NE(GetFileAttributesW(usual.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_EQ(GetFileAttributesW((usual + L".saving").c_str()), INVALID_FILE_ATTRIBUTES);
  {
    StringList list;  // the next start reads the user's copy
    ListFile file(files, status, WideToUtf8(usual), WideToUtf8(userFolder));
    file.Load(list, nullptr);
    EXPECT_EQ(list, StringList{"Bob"});
  }
  DeleteFileW(user.c_str());
  RemoveDirectoryW(userFolder.c_str());
  RemoveDirectoryW(usual.c_str());
  RemoveDirectoryW(usualFolder.c_str());
  RemoveDirectoryW(base.c_str());
}

// Where the lists live, on real folders: a directory standing where the
// save's temporary file must go makes a save fail, whoever runs the test.
TEST(Win32FileStore, AListMovesWholeToTheUsersFolderWhenItsUsualPlaceRefuses) {
  Win32FileStore files;
  RecordingStatus status;
  const std::wstring base = TempFolder() + L"\\places";
  const std::wstring usualFolder = base + L"\\windows", userFolder = base + L"\\Vornic";
  const std::wstring usual = usualFolder + L"\\word.txt", user = userFolder + L"\\word.txt";
  CreateDirectoryW(base.c_str(), nullptr);
  CreateDirectoryW(usualFolder.c_str(), nullptr);
  WriteBytes(usual, "noob\r\n");

  // Writable: the list stays where it is, and no user's folder is made.
  {
    StringList list;
    ListFile file(files, status, WideToUtf8(usual), WideToUtf8(userFolder));
    file.Load(list, nullptr);
    list.push_back("go away, loser");
    file.Save(list);
    EXPECT_EQ(ReadBytes(usual), "noob\r\n\"go away, loser\"\r\n");
    EXPECT_EQ(GetFileAttributesW(userFolder.c_str()), INVALID_FILE_ATTRIBUTES);
  }
  // Refused: the user's folder is made and takes the whole list.
  const std::wstring blocker = usual + L".saving";
  ASSERT_TRUE(CreateDirectoryW(blocker.c_str(), nullptr));
  {
    StringList list;
    ListFile file(files, status, WideToUtf8(usual), WideToUtf8(userFolder));
    file.Load(list, nullptr);
    list.push_back("lamer");
    file.Save(list);
    EXPECT_EQ(ReadBytes(user), "noob\r\n\"go away, loser\"\r\nlamer\r\n");
    EXPECT_EQ(ReadBytes(usual), "noob\r\n\"go away, loser\"\r\n");
    EXPECT_EQ(status.reports.back().problem, ListFileProblem::None);
    EXPECT_EQ(status.reports.back().path, WideToUtf8(user));
  }
  RemoveDirectoryW(blocker.c_str());
  // The next start reads and writes the user's copy only.
  {
    StringList list;
    ListFile file(files, status, WideToUtf8(usual), WideToUtf8(userFolder));
    file.Load(list, nullptr);
    EXPECT_EQ(list, (StringList{"noob", "go away, loser", "lamer"}));
    list.push_back("n00b");
    // Both places refuse: reported, and nothing changes on disk.
    const std::wstring userBlocker = user + L".saving";
    ASSERT_TRUE(CreateDirectoryW(userBlocker.c_str(), nullptr));
    file.Save(list);
    EXPECT_EQ(status.reports.back().problem, ListFileProblem::NotSaved);
    EXPECT_EQ(status.reports.back().path, WideToUtf8(user));
    EXPECT_EQ(ReadBytes(user), "noob\r\n\"go away, loser\"\r\nlamer\r\n");
    RemoveDirectoryW(userBlocker.c_str());
    file.Save(list);
    EXPECT_EQ(ReadBytes(user), "noob\r\n\"go away, loser\"\r\nlamer\r\nn00b\r\n");
    EXPECT_EQ(ReadBytes(usual), "noob\r\n\"go away, loser\"\r\n");
  }
  DeleteFileW(user.c_str());
  DeleteFileW(usual.c_str());
  RemoveDirectoryW(userFolder.c_str());
  RemoveDirectoryW(usualFolder.c_str());
  RemoveDirectoryW(base.c_str());
}

TEST(Win32FileStore, MakesOneFolderLevel) {
  Win32FileStore files;
  const std::wstring folder = TempFolder() + L"\\made";
  RemoveDirectoryW(folder.c_str());
  EXPECT_TRUE(files.MakeFolder(WideToUtf8(folder)));
  EXPECT_TRUE(files.MakeFolder(WideToUtf8(folder))) << "an existing folder is fine";
  EXPECT_FALSE(files.MakeFolder(WideToUtf8(TempFolder() + L"\\no\\such")));
  const std::wstring file = TempFolder() + L"\\a-file";
  WriteBytes(file, "x");
  EXPECT_FALSE(files.MakeFolder(WideToUtf8(file))) << "a file is not a folder";
  DeleteFileW(file.c_str());
  RemoveDirectoryW(folder.c_str());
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

// Clearing says whether a password is left: done when it is gone or was
// never there, failed while a key that refuses changes still holds it.
TEST(PasswordHash, ClearingReportsWhetherAPasswordIsLeft) {
  ASSERT_TRUE(StoreReservedHandlePassword("s3cret"));
  EXPECT_TRUE(ClearReservedHandlePassword());
  EXPECT_FALSE(ReservedHandlePasswordIsSet());
  EXPECT_TRUE(ClearReservedHandlePassword()) << "nothing to clear is no failure";
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Vornic\\Security");
  EXPECT_TRUE(ClearReservedHandlePassword()) << "no key is no failure";

  // An empty access list lets nobody change the key; its owner may still
  // give the access back.
  ASSERT_TRUE(StoreReservedHandlePassword("s3cret"));
  HKEY key;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Vornic\\Security", 0,
                          WRITE_DAC | READ_CONTROL, &key),
            ERROR_SUCCESS);
  SECURITY_DESCRIPTOR locked;
  ACL empty;
  InitializeSecurityDescriptor(&locked, SECURITY_DESCRIPTOR_REVISION);
  InitializeAcl(&empty, sizeof empty, ACL_REVISION);
  SetSecurityDescriptorDacl(&locked, TRUE, &empty, FALSE);
  ASSERT_EQ(RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &locked), ERROR_SUCCESS);
  EXPECT_FALSE(ClearReservedHandlePassword());
  SECURITY_DESCRIPTOR open;
  InitializeSecurityDescriptor(&open, SECURITY_DESCRIPTOR_REVISION);
  SetSecurityDescriptorDacl(&open, TRUE, nullptr, FALSE);  // no list: all may
  ASSERT_EQ(RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &open), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_TRUE(ReservedHandlePasswordIsSet()) << "the refused clear left the password";
  EXPECT_TRUE(ClearReservedHandlePassword());
  EXPECT_FALSE(ReservedHandlePasswordIsSet());
}

TEST(PasswordHash, RejectsMalformedRecords) {
  for (const char* text : {"", "plain", "pbkdf2-sha256$", "pbkdf2-sha256$0$00$00",
                           "pbkdf2-sha256$10$zz$00", "pbkdf2-sha256$10$0011$0011",
                           "pbkdf2-sha256$-1$00$0000000000000000000000000000000000000000000000000000000000000000"}) {
    EXPECT_FALSE(ParsePasswordRecord(text).has_value()) << text;
  }
  // A count changed in the registry is a damaged record, never run: too
  // high would freeze the program for minutes.
  const std::string rest = "$00112233445566778899aabbccddeeff$" + std::string(64, '0');
  EXPECT_FALSE(ParsePasswordRecord("pbkdf2-sha256$10000001" + rest).has_value());
  EXPECT_FALSE(ParsePasswordRecord("pbkdf2-sha256$999999999" + rest).has_value());
  EXPECT_TRUE(ParsePasswordRecord("pbkdf2-sha256$10000000" + rest).has_value());
  EXPECT_TRUE(ParsePasswordRecord("pbkdf2-sha256$1" + rest).has_value());
}

// Left alone, the box closes itself as cancelled, so that the lines waiting
// meanwhile do not wait on.
TEST(PasswordBox, ClosesItselfAsCancelledWithoutAKey) {
  PasswordBox box(300);
  const DWORD start = GetTickCount();
  EXPECT_EQ(box.Ask(), "");
  const DWORD waited = GetTickCount() - start;
  EXPECT_GE(waited, 250u);
  EXPECT_LT(waited, 10000u);
}

// What the open box shows, looked at from inside its own loop.
struct ShownBox {
  std::wstring title;
  std::wstring prompt;
  bool masked = false;
  PasswordBox* box = nullptr;
};
ShownBox* g_shownBox = nullptr;

BOOL CALLBACK ReadBoxControl(HWND control, LPARAM) {
  wchar_t name[32] = {};
  GetClassNameW(control, name, 32);
  if (std::wstring_view(name) == L"Static") {
    wchar_t text[256] = {};
    GetWindowTextW(control, text, 256);
    g_shownBox->prompt = text;
  } else if (std::wstring_view(name) == L"Edit") {
    g_shownBox->masked = (GetWindowLongW(control, GWL_STYLE) & ES_PASSWORD) != 0 &&
                         SendMessageW(control, EM_GETPASSWORDCHAR, 0, 0) != 0;
  }
  return TRUE;
}

BOOL CALLBACK ReadBoxIfDialog(HWND window, LPARAM) {
  wchar_t name[32] = {};
  GetClassNameW(window, name, 32);
  if (std::wstring_view(name) != L"#32770") return TRUE;
  wchar_t title[128] = {};
  GetWindowTextW(window, title, 128);
  g_shownBox->title = title;
  EnumChildWindows(window, ReadBoxControl, 0);
  return FALSE;
}

VOID CALLBACK LookAtTheBoxAndCancel(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  EnumThreadWindows(GetCurrentThreadId(), ReadBoxIfDialog, 0);
  g_shownBox->box->Cancel();
}

// The box says whose password it asks for, whichever prompt it shows (the
// one for a box that could not take the keyboard too), and masks the input.
TEST(PasswordBox, NamesVornicAndTheReservedHandleAndMasksTheInput) {
  PasswordBox box;
  ShownBox shown;
  shown.box = &box;
  g_shownBox = &shown;
  SetTimer(nullptr, 0, 300, LookAtTheBoxAndCancel);
  EXPECT_EQ(box.Ask(), "");
  g_shownBox = nullptr;
  EXPECT_EQ(shown.title, L"Vornic: reserved-handle password");
  EXPECT_NE(shown.prompt.find(L"Vornic"), std::wstring::npos);
  EXPECT_NE(shown.prompt.find(L"Marlock"), std::wstring::npos);
  EXPECT_TRUE(shown.masked);
}

// "Grüße € 9" in UTF-8, and records of it made outside this program
// (Python's hashlib.pbkdf2_hmac) with the old count and with today's.
const std::string kUmlautPassword = "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC 9";
const char kOldCountRecord[] =
    "pbkdf2-sha256$200000$00112233445566778899aabbccddeeff$"
    "77f1419466d6ce72e1da4bcf0f2a1717dbb37371cc71ab9452ca9198dccfd4de";
const char kNewCountRecord[] =
    "pbkdf2-sha256$600000$00112233445566778899aabbccddeeff$"
    "69294a129b409d6eeb833743a8ddbb0e395dc8348db1e248a05739d616f49aff";

TEST(PasswordHash, HashesUtf8AndVerifiesRecordsOfEveryCount) {
  for (const char* text : {kOldCountRecord, kNewCountRecord}) {
    auto record = ParsePasswordRecord(text);
    ASSERT_TRUE(record.has_value()) << text;
    EXPECT_TRUE(PasswordMatchesRecord(kUmlautPassword, *record)) << text;
    // The same password in the ANSI code page's bytes is another password.
    EXPECT_FALSE(PasswordMatchesRecord("Gr\xFC\xDF" "e \x80 9", *record)) << text;
  }
}

TEST(PasswordHash, NewRecordsUseAtLeast600000Iterations) {
  auto record = HashNewPassword("s3cret");
  ASSERT_TRUE(record.has_value());
  EXPECT_GE(record->iterations, 600000u);
  auto parsed = ParsePasswordRecord(FormatPasswordRecord(*record));
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->iterations, record->iterations);
  EXPECT_TRUE(PasswordMatchesRecord("s3cret", *parsed));
}

TEST(SecretText, PipedBytesBecomeTheUtf8ThePasswordBoxHashes) {
  struct Case {
    const char* title;
    std::string bytes;
    unsigned codePage;
    std::string utf8;
  } cases[] = {
      {"UTF-8", kUmlautPassword, 1252, kUmlautPassword},
      {"Windows-1252 bytes", "Gr\xFC\xDF" "e \x80 9", 1252, kUmlautPassword},
      {"OEM 850 bytes from a console", "Gr\x81\xE1" "e 9", 850, "Gr\xC3\xBC\xC3\x9F" "e 9"},
      {"ASCII", "Correct Horse 9", 1252, "Correct Horse 9"},
  };
  for (const Case& c : cases) {
    std::string out = "left over";
    SecretBytesToUtf8(c.bytes, c.codePage, out);
    EXPECT_EQ(out, c.utf8) << c.title;
  }
}

TEST(SecretText, WipeClearsTheWholeBufferOfAMovedFromShortString) {
  for (const std::string text : {std::string("pw12345"), std::string(100, 'p')}) {
    std::string secret = text;
    const char* buffer = secret.data();
    const size_t capacity = secret.capacity();
    std::string taken = std::move(secret);
    // A short string's characters stay in its own buffer after the move.
    WipeSecret(secret);
    EXPECT_TRUE(secret.empty());
    if (secret.data() == buffer) {
      EXPECT_EQ(std::string(buffer, capacity), std::string(capacity, '\0')) << text.size();
    }
    WipeSecret(taken);
    EXPECT_TRUE(taken.empty());
  }
}

// A window whose text is `held` characters long (no end when it is the
// largest size_t) and that claims `claimed` of them when asked the length.
struct TextWindow {
  LRESULT claimed = 0;
  size_t held = 0;
};
TextWindow gTextWindow;

LRESULT CALLBACK TextWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETTEXTLENGTH) return gTextWindow.claimed;
  if (message == WM_GETTEXT) {
    if (wParam == 0) return 0;
    const size_t copied = std::min(gTextWindow.held, static_cast<size_t>(wParam) - 1);
    auto* buffer = reinterpret_cast<wchar_t*>(lParam);
    std::wmemset(buffer, L'x', copied);
    buffer[copied] = L'\0';
    return static_cast<LRESULT>(copied);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST(Win32WindowSystem, ReadsTextsLongerThanClaimedButNoBottomlessOrGiantOne) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = TextWindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"VornicTestTextWindow";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowW(L"VornicTestTextWindow", L"", WS_OVERLAPPED, 0, 0, 10, 10,
                              nullptr, nullptr, windowClass.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  const WindowHandle handle = FromHwnd(window);
  constexpr size_t kBottomless = std::numeric_limits<size_t>::max();
  struct Case {
    const char* what;
    LRESULT claimed;
    size_t held;
    std::optional<size_t> read;  // the length read, or no text
  } cases[] = {
      {"as long as claimed", 300, 300, 300},
      {"longer than claimed", 10, 100000, 100000},
      {"never ending", 10, kBottomless, std::nullopt},
      {"never ending, claiming gigabytes", std::numeric_limits<LONG>::max(), kBottomless,
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gTextWindow = {c.claimed, c.held};
    Win32WindowSystem windows;
    const std::optional<std::string> control = windows.ReadControlText(handle);
    const std::optional<WindowSystem::EditText> edit = windows.ReadEditText(handle);
    ASSERT_EQ(control.has_value(), c.read.has_value());
    ASSERT_EQ(edit.has_value(), c.read.has_value());
    if (c.read) {
      EXPECT_EQ(*control, std::string(*c.read, 'x'));
      EXPECT_EQ(edit->text, std::string(*c.read, 'x'));
    }
  }
  DestroyWindow(window);
}

}  // namespace
}  // namespace vornic
