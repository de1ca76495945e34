#include "win32/win32_log_store.h"

#include <windows.h>

#include "win32/ansi_text.h"
#include "win32/unique_handle.h"
#include "win32/user_folder.h"

namespace vornic {
namespace {

// Opens the file for appending only: every write lands at its end, so a
// line written whole stays whole whatever happens to the program later.
UniqueHandle OpenForAppend(const std::wstring& path) {
  return UniqueHandle(CreateFileW(path.c_str(), FILE_APPEND_DATA,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Makes the folder and its parent when they are missing (the parent of
// %LOCALAPPDATA%\Vornic\logs is made by the first list save there, or here).
void MakeFolders(const std::wstring& folder) {
  const std::size_t slash = folder.find_last_of(L'\\');
  if (slash != std::wstring::npos && slash > 0) {
    CreateDirectoryW(folder.substr(0, slash).c_str(), nullptr);
  }
  CreateDirectoryW(folder.c_str(), nullptr);
}

}  // namespace

std::string ModerationLogFolder() {
  const std::string userFolder = UserListFolder();
  return userFolder.empty() ? std::string() : userFolder + "\\logs";
}

Win32LogStore::Win32LogStore(std::string folder) : folder_(Utf8ToWide(folder)) {}

std::wstring Win32LogStore::PathOf(const std::string& fileName) const {
  return folder_ + L"\\" + Utf8ToWide(fileName);
}

bool Win32LogStore::Append(const std::string& fileName, const std::string& line) {
  if (folder_.empty()) return false;
  const std::wstring path = PathOf(fileName);
  UniqueHandle file = OpenForAppend(path);
  if (!file && GetLastError() == ERROR_PATH_NOT_FOUND) {
    // The folder is made on the first line; one more open, never a loop.
    MakeFolders(folder_);
    file = OpenForAppend(path);
  }
  if (!file) return false;
  // One write for the whole line: a killed program loses at most this line.
  DWORD written = 0;
  return WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr) &&
         written == line.size();
}

std::vector<std::string> Win32LogStore::FileNames() {
  std::vector<std::string> names;
  if (folder_.empty()) return names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder_ + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      names.push_back(WideToUtf8(found.cFileName));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

bool Win32LogStore::Remove(const std::string& fileName) {
  if (folder_.empty()) return false;
  return DeleteFileW(PathOf(fileName).c_str()) != 0;
}

}  // namespace vornic
