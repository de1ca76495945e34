#include "win32/win32_log_store.h"

#include <windows.h>

#include <algorithm>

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

std::optional<LogStore::Read> Win32LogStore::ReadFrom(const std::string& fileName,
                                                      std::uint64_t offset) {
  if (folder_.empty()) return std::nullopt;
  // Shared with Vornic's own appends and with an editor that has it open.
  UniqueHandle file(CreateFileW(PathOf(fileName).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size{};
  if (!file || !GetFileSizeEx(file.get(), &size)) return std::nullopt;
  Read read;
  read.size = static_cast<std::uint64_t>(size.QuadPart);
  if (offset >= read.size) return read;
  LARGE_INTEGER from{};
  from.QuadPart = static_cast<LONGLONG>(offset);
  if (!SetFilePointerEx(file.get(), from, nullptr, FILE_BEGIN)) return std::nullopt;
  read.bytes.resize(static_cast<std::size_t>(read.size - offset));
  std::size_t done = 0;
  while (done < read.bytes.size()) {
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(read.bytes.size() - done, 1 << 20));
    if (!ReadFile(file.get(), read.bytes.data() + done, want, &got, nullptr)) return std::nullopt;
    if (got == 0) break;  // cut meanwhile: what was there
    done += got;
  }
  read.bytes.resize(done);
  return read;
}

bool Win32LogStore::Remove(const std::string& fileName) {
  if (folder_.empty()) return false;
  return DeleteFileW(PathOf(fileName).c_str()) != 0;
}

}  // namespace vornic
