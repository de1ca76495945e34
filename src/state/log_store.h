#pragma once
// The folder that holds the daily moderation logs.
// Contract: file names are bare names inside that folder, UTF-8. Append
// adds the bytes of `line`, unchanged, at the end of the named file,
// making the folder and the file when they are missing, with one write, so
// a program killed meanwhile leaves every earlier line whole. It makes one
// attempt and returns false on any failure, at once: no retry, no wait.
// FileNames lists the files (not folders) in the folder, none when it cannot
// be read; Remove deletes one of them, false when it could not. ReadFrom
// gives the bytes of a file from `offset` to its end, and its whole size
// (nothing from an offset past it), or nothing when it cannot be read; it
// shares the file with a program appending to it. No call pumps events or
// throws.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vornic {

class LogStore {
 public:
  virtual ~LogStore() = default;
  virtual bool Append(const std::string& fileName, const std::string& line) = 0;
  virtual std::vector<std::string> FileNames() = 0;
  virtual bool Remove(const std::string& fileName) = 0;
  struct Read {
    std::string bytes;
    std::uint64_t size = 0;
  };
  virtual std::optional<Read> ReadFrom(const std::string& fileName, std::uint64_t offset) = 0;
};

}  // namespace vornic
