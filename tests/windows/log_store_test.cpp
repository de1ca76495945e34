// The moderation log's folder on the real file system (run under Wine).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "win32/ansi_text.h"
#include "win32/unique_handle.h"
#include "win32/win32_log_store.h"

namespace vornic {
namespace {

// Binary mode keeps "\r\n" as two bytes, so tests can compare exact contents. A file that cannot
// be opened also gives an empty string, so an empty result alone does not prove the file exists.
std::string ReadBytes(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// True for directories as well as files.
bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Works depth first, because RemoveDirectoryW removes only an empty directory. Results are
// ignored, so calling it on a folder that does not exist is harmless; the LogFolder constructor
// relies on that.
void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      // The "*" pattern also returns these two entries. Following them would recurse into the same
      // folder endlessly or climb out to its parent.
      if (name == L"." || name == L"..") continue;
      const std::wstring path = folder + L"\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        DeleteFileW(path.c_str());
      }
    } while (FindNextFileW(search, &found));
    // The search keeps the directory open, so it must end before the directory itself is removed.
    FindClose(search);
  }
  RemoveDirectoryW(folder.c_str());
}

// A fresh base folder per test; the log folder goes two levels below it,
// like Vornic\logs below %LOCALAPPDATA%.
struct LogFolder {
  LogFolder() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // GetTempPathW ends its result with a backslash, so none is added here. The name is the same
    // for each test, which is why leftovers of an interrupted run are cleared before the folder is
    // created.
    base = std::wstring(temp) + L"vornic-log-test-\x00E9";  // a non-ASCII name
    RemoveTree(base);
    CreateDirectoryW(base.c_str(), nullptr);
    // Only base exists on disk after construction; parent and folder are just paths, left for the
    // store to create.
    parent = base + L"\\Vornic";
    folder = parent + L"\\logs";
  }
  ~LogFolder() { RemoveTree(base); }
  std::wstring base, parent, folder;
};

TEST(Win32LogStore, FirstAppendMakesTheFoldersAndLinesGoInAsUtf8Bytes) {
  LogFolder dir;
  Win32LogStore store(WideToUtf8(dir.folder));
  const std::string first = "2024-05-01 20:15:07\tLobby\tstart\t\t1.0\r\n";
  // The escapes are UTF-8 bytes: C3 89 is É and E2 82 AC is €. They must reach the file
  // unconverted.
  const std::string second = "2024-05-01 20:15:09\tLobby\tignore\t\xC3\x89ric\t\xC3\x89ric \xE2\x82\xAC\r\n";
  ASSERT_TRUE(store.Append("2024-05-01.log", first));
  ASSERT_TRUE(store.Append("2024-05-01.log", second));
  EXPECT_EQ(ReadBytes(dir.folder + L"\\2024-05-01.log"), first + second);
}

TEST(Win32LogStore, ListsOnlyFilesAndRemovesOne) {
  LogFolder dir;
  Win32LogStore store(WideToUtf8(dir.folder));
  ASSERT_TRUE(store.Append("2024-05-01.log", "a\r\n"));
  ASSERT_TRUE(store.Append("notes.txt", "b\r\n"));
  // A directory named like a log file shows that the listing goes by kind, not by name.
  CreateDirectoryW((dir.folder + L"\\2000-01-01.log").c_str(), nullptr);
  std::vector<std::string> names = store.FileNames();
  // The order of a directory listing is not part of what is tested.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"2024-05-01.log", "notes.txt"}));
  EXPECT_TRUE(store.Remove("2024-05-01.log"));
  EXPECT_FALSE(Exists(dir.folder + L"\\2024-05-01.log"));
  EXPECT_FALSE(store.Remove("2024-05-01.log"));
  EXPECT_EQ(store.FileNames(), std::vector<std::string>{"notes.txt"});
}

TEST(Win32LogStore, AFileWhereTheFolderMustBeFailsEveryAppendUntilItGoes) {
  LogFolder dir;
  CreateDirectoryW(dir.parent.c_str(), nullptr);
  UniqueHandle blocker(CreateFileW(dir.folder.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(blocker);
  // Closed so that the appends fail because a file stands there, not because this handle shares
  // nothing. ReadBytes and DeleteFileW below need it closed too.
  blocker.reset();
  Win32LogStore store(WideToUtf8(dir.folder));
  EXPECT_FALSE(store.Append("2024-05-01.log", "lost\r\n"));
  EXPECT_FALSE(store.Append("2024-05-01.log", "lost too\r\n"));
  EXPECT_TRUE(store.FileNames().empty());
  EXPECT_EQ(ReadBytes(dir.folder), "");  // the file standing there is left alone
  // Positive control: with the file gone, the next line is written.
  ASSERT_TRUE(DeleteFileW(dir.folder.c_str()));
  // The same store object recovers, so earlier failures must not stick.
  EXPECT_TRUE(store.Append("2024-05-01.log", "kept\r\n"));
  EXPECT_EQ(ReadBytes(dir.folder + L"\\2024-05-01.log"), "kept\r\n");
}

TEST(Win32LogStore, AReaderSharingTheFileDoesNotStopAppendsAnExclusiveOneLosesTheLine) {
  LogFolder dir;
  Win32LogStore store(WideToUtf8(dir.folder));
  ASSERT_TRUE(store.Append("2024-05-01.log", "one\r\n"));
  const std::wstring path = dir.folder + L"\\2024-05-01.log";
  {
    // A viewer following the file, as a tail does.
    UniqueHandle viewer(CreateFileW(path.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(store.Append("2024-05-01.log", "two\r\n"));
  }
  {
    // A program that holds it without sharing writes.
    UniqueHandle holder(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(holder);
    // The holder shares reading only, so opening the file for writing is a sharing violation.
    EXPECT_FALSE(store.Append("2024-05-01.log", "lost\r\n"));
  }
  EXPECT_TRUE(store.Append("2024-05-01.log", "three\r\n"));
  // "lost" is missing: a failed line is dropped, not kept for the next append.
  EXPECT_EQ(ReadBytes(path), "one\r\ntwo\r\nthree\r\n");
}

TEST(Win32LogStore, NoFolderFailsEveryCall) {
  Win32LogStore store("");
  EXPECT_FALSE(store.Append("2024-05-01.log", "x\r\n"));
  EXPECT_TRUE(store.FileNames().empty());
  EXPECT_FALSE(store.Remove("2024-05-01.log"));
}

TEST(Win32LogStore, TheProgramsFolderIsUnderLocalAppData) {
  const std::string folder = ModerationLogFolder();
  ASSERT_FALSE(folder.empty());
  wchar_t expanded[MAX_PATH];
  ASSERT_GT(ExpandEnvironmentStringsW(L"%LOCALAPPDATA%\\Vornic\\logs", expanded, MAX_PATH), 0u);
  EXPECT_EQ(folder, WideToUtf8(expanded));
}

}  // namespace
}  // namespace vornic
