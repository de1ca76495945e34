#pragma once
// An in-memory FileStore, as strict as the Windows one: a file can only be
// written into a folder that exists, a file held open by another program
// can be neither read nor replaced, and writes can be made to fail.
#include <map>
#include <set>
#include <string>

#include "state/file_store.h"

namespace vornic::testing {

class MemoryFileStore : public FileStore {
 public:
  std::map<std::string, std::string> files;
  // "" is the current folder, where paths without a folder live.
  std::set<std::string> folders{"", "C:\\windows"};
  std::set<std::string> held;        // open elsewhere without sharing
  std::set<std::string> unwritable;  // replacing these fails
  bool failWrites = false;           // every replace fails
  int writes = 0;
  int reads = 0;

  FileRead ReadWhole(const std::string& path) override {
    ++reads;
    if (held.count(path)) return {FileRead::Outcome::Unreadable, {}};
    auto found = files.find(path);
    if (found == files.end()) return {FileRead::Outcome::Missing, {}};
    return {FileRead::Outcome::Read, found->second};
  }
  bool ReplaceWhole(const std::string& path,
                    const std::string& contents) override {
    ++writes;
    if (failWrites || held.count(path) || unwritable.count(path) ||
        !folders.count(Parent(path))) {
      return false;
    }
    files[path] = contents;
    return true;
  }
  bool MakeFolder(const std::string& path) override {
    if (folders.count(path)) return true;
    if (files.count(path) || !folders.count(Parent(path))) return false;
    folders.insert(path);
    return true;
  }

  static std::string Parent(const std::string& path) {
    const std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
  }
};

}  // namespace vornic::testing
