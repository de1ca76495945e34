#pragma once
// A ListFile of word.txt over the memory store, with what it reports: the
// usual place C:\windows and Ann's own folder, whose parent exists.
#include <string>

#include "fakes/memory_file_store.h"
#include "fakes/recording_storage_status.h"
#include "state/list_file.h"

namespace vornic::testing {

inline const std::string kUsual = "C:\\windows\\word.txt";
inline const std::string kUserFolder = "C:\\Users\\Ann\\AppData\\Local\\Vornic";
inline const std::string kUser = kUserFolder + "\\word.txt";

struct ListRig {
  MemoryFileStore files;
  RecordingStorageStatus status;
  std::string userFolder = kUserFolder;  // "" for a machine without one

  ListRig() { files.folders.insert("C:\\Users\\Ann\\AppData\\Local"); }
  // A new start: a fresh ListFile that loads the list.
  ListFile Start(StringList& list) {
    ListFile file(files, status, kUsual, userFolder);
    file.Load(list, nullptr);
    return file;
  }
};

}  // namespace vornic::testing
