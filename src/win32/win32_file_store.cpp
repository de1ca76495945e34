#include "win32/win32_file_store.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "win32/ansi_text.h"
#include "win32/unique_handle.h"

namespace vornic {
namespace {

bool WriteAll(HANDLE file, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0)
      return false;
    done += written;
  }
  return true;
}

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

FileRead Win32FileStore::ReadWhole(const std::string& path) {
  const std::wstring widePath = Utf8ToWide(path);
  UniqueHandle file(CreateFileW(widePath.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    // Only a file that is not there is an empty list, and a folder in its
    // place, which holds none (opening one fails with "access denied"); held
    // open without read sharing, no access or anything else means
    // "unreadable".
    DWORD error = GetLastError();
    bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                   IsFolder(widePath);
    return {missing ? FileRead::Outcome::Missing : FileRead::Outcome::Unreadable, {}};
  }
  // A device or pipe standing in the file's place is no list either.
  if (GetFileType(file.get()) != FILE_TYPE_DISK) return {FileRead::Outcome::Missing, {}};
  std::string bytes;
  char buffer[65536];
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr))
      return {FileRead::Outcome::Unreadable, {}};
    if (read == 0) break;
    bytes.append(buffer, read);
  }
  std::optional<DecodedText> text = DecodeText(bytes, codePage_);
  if (!text) return {FileRead::Outcome::Unreadable, {}};
  return {FileRead::Outcome::Read, std::move(text->text), text->encoding};
}

bool Win32FileStore::ReplaceWhole(const std::string& path, const std::string& contents,
                                  TextEncoding encoding) {
  std::wstring target = Utf8ToWide(path);
  // A list file the user made read-only stays as it is (Windows refuses to
  // replace it; not every implementation of the call does), and a folder in
  // its place is no file to replace.
  DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
    return false;
  // One fixed temporary name beside each list file: the final move is one
  // rename on the same volume, and a save cut short by a killed program
  // leaves at most that one file, which the next save overwrites.
  const std::wstring temporaryName = target + L".saving";
  const wchar_t* temporary = temporaryName.c_str();
  bool written = false;
  {
    UniqueHandle file(CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    written = file && WriteAll(file.get(), EncodeText(contents, encoding, codePage_).bytes) &&
              FlushFileBuffers(file.get());
  }
  if (written &&
      MoveFileExW(temporary, target.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  DeleteFileW(temporary);
  return false;
}

bool Win32FileStore::MakeFolder(const std::string& path) {
  std::wstring folder = Utf8ToWide(path);
  if (CreateDirectoryW(folder.c_str(), nullptr)) return true;
  DWORD attributes = GetFileAttributesW(folder.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<FileStamp> Win32FileStore::StampOf(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(Utf8ToWide(path).c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return std::nullopt;
  }
  return FileStamp{(static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow,
                   (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                       data.ftLastWriteTime.dwLowDateTime};
}

}  // namespace vornic
