#pragma once
// An in-memory FileStore, as strict as the Windows one: a file can only be
// written into a folder that exists, a file held open by another program
// can be neither read nor replaced, a folder where a file is asked for
// reads as missing and cannot be replaced, and writes can be made to fail.
// Files hold bytes, decoded and encoded as the Windows one does, with
// Latin-1 as the ANSI code page; bytes that cannot be decoded are
// unreadable. A file's stamp changes with every change of its bytes, unless
// the test freezes it (a clock that lies).
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "fakes/latin1_code_page.h"
#include "state/file_store.h"

namespace vornic::testing {

class MemoryFileStore : public FileStore {
 public:
  std::map<std::string, std::string> files;  // path: the bytes on disk
  // "" is the current folder, where paths without a folder live.
  std::set<std::string> folders{"", "C:\\windows"};
  std::set<std::string> held;        // open elsewhere without sharing
  std::set<std::string> unwritable;  // replacing these fails
  bool failWrites = false;           // every replace fails
  std::map<std::string, FileStamp> frozenStamps;  // these stamps stay as they are
  int writes = 0;
  int reads = 0;
  Latin1CodePage codePage;

  FileRead ReadWhole(const std::string& path) override {
    ++reads;
    if (held.count(path)) return {FileRead::Outcome::Unreadable, {}};
    auto found = files.find(path);
    if (found == files.end()) return {FileRead::Outcome::Missing, {}};
    std::optional<DecodedText> text = DecodeText(found->second, codePage);
    if (!text) return {FileRead::Outcome::Unreadable, {}};
    return {FileRead::Outcome::Read, std::move(text->text), text->encoding};
  }
  bool ReplaceWhole(const std::string& path, const std::string& contents,
                    TextEncoding encoding) override {
    ++writes;
    if (failWrites || held.count(path) || unwritable.count(path) ||
        folders.count(path) || !folders.count(Parent(path))) {
      return false;
    }
    files[path] = EncodeText(contents, encoding, codePage).bytes;
    return true;
  }
  bool MakeFolder(const std::string& path) override {
    if (folders.count(path)) return true;
    if (files.count(path) || !folders.count(Parent(path))) return false;
    folders.insert(path);
    return true;
  }

  std::optional<FileStamp> StampOf(const std::string& path) override {
    if (const auto frozen = frozenStamps.find(path); frozen != frozenStamps.end()) {
      return frozen->second;
    }
    const auto found = files.find(path);
    if (found == files.end()) return std::nullopt;
    return FileStamp{found->second.size(), std::hash<std::string>{}(found->second)};
  }

  static std::string Parent(const std::string& path) {
    const std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
  }
};

}  // namespace vornic::testing
