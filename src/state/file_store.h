#pragma once
// Whole-file reads and replacements for the list files.
// Contract: contents are UTF-8 inside the program. ReadWhole decodes a file
// by DetectTextEncoding's rule and says which encoding it found; ReplaceWhole
// writes in the encoding it is given (see EncodeText: text that the encoding
// cannot carry goes out as UTF-8 with a mark). ReadWhole tells a missing
// file apart from one that is there but could not be read whole (held open
// without read sharing, no access, a read error part way, bytes that
// DecodeText cannot understand): only a missing file may be taken for an
// empty list. A folder (or anything else that is not a file) standing at
// the path holds no list: ReadWhole calls it missing, and ReplaceWhole
// fails there, so that the list's first save moves it elsewhere.
// ReplaceWhole writes a temporary file in the same folder and swaps it in
// with one replace, so the file is always either the old one or the new
// one, whole; on any failure, a missing folder included, it leaves the old
// file as it was and returns false. MakeFolder makes one folder whose
// parent exists, and is true when the folder is there afterwards. StampOf
// tells a file's size and last-write time without reading it, nothing for a
// file that is missing or no file; it is how a list is looked at for an
// edit by hand without reading it whole (a clock that lies keeps the time,
// so the caller reads whole now and then regardless). No call pumps events
// or throws.
#include <cstdint>
#include <optional>
#include <string>

#include "state/text_encoding.h"

namespace vornic {

struct FileRead {
  enum class Outcome { Read, Missing, Unreadable };
  Outcome outcome = Outcome::Missing;
  std::string contents;  // the whole file when Read
  TextEncoding encoding = TextEncoding::Ansi;  // the file's, when Read
};

struct FileStamp {
  std::uint64_t size = 0;
  std::uint64_t written = 0;  // the last-write time, in the file system's units
  bool operator==(const FileStamp&) const = default;
};

class FileStore {
 public:
  virtual ~FileStore() = default;
  virtual FileRead ReadWhole(const std::string& path) = 0;
  virtual bool ReplaceWhole(const std::string& path,
                            const std::string& contents,
                            TextEncoding encoding) = 0;
  virtual bool MakeFolder(const std::string& path) = 0;
  virtual std::optional<FileStamp> StampOf(const std::string& path) = 0;
};

}  // namespace vornic
