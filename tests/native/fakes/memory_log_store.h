#pragma once
// An in-memory LogStore: files by name, each the bytes appended to it, with
// appends that can be made to fail (as a file standing where the log folder
// must be makes them fail).
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "state/log_store.h"

namespace vornic::testing {

class MemoryLogStore : public LogStore {
 public:
  std::map<std::string, std::string> files;
  bool failAppends = false;
  int appends = 0;  // attempts, failed ones included

  bool Append(const std::string& fileName, const std::string& line) override {
    ++appends;
    if (failAppends) return false;
    files[fileName] += line;
    return true;
  }
  std::vector<std::string> FileNames() override {
    std::vector<std::string> names;
    for (const auto& [name, contents] : files) names.push_back(name);
    return names;
  }
  bool Remove(const std::string& fileName) override { return files.erase(fileName) == 1; }
  std::set<std::string> unreadable;
  // Each read's file and offset, in order.
  std::vector<std::pair<std::string, std::uint64_t>> reads;
  std::optional<Read> ReadFrom(const std::string& fileName, std::uint64_t offset) override {
    reads.emplace_back(fileName, offset);
    const auto found = files.find(fileName);
    if (found == files.end() || unreadable.count(fileName)) return std::nullopt;
    const std::string& text = found->second;
    return Read{offset < text.size() ? text.substr(offset) : std::string(), text.size()};
  }

  // The file's lines without their CR LF; a last line without one is kept
  // with what it has, so that a missing line end shows.
  std::vector<std::string> Lines(const std::string& fileName) const {
    std::vector<std::string> lines;
    const auto found = files.find(fileName);
    if (found == files.end()) return lines;
    const std::string& text = found->second;
    std::size_t at = 0;
    while (at < text.size()) {
      const std::size_t end = text.find("\r\n", at);
      if (end == std::string::npos) {
        lines.push_back(text.substr(at));
        break;
      }
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }
};

}  // namespace vornic::testing
