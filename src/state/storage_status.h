#pragma once
// Where the state layer tells the owner about a list file it could not read
// or save. Nothing of it goes into the room: the main bar shows it.
// Contract: Report is called after every save of a list and after a load
// that found the file unreadable; it must not pump events or call back into
// the lists.
#include <string>

namespace vornic {

enum class ListFileProblem {
  None,        // the list is stored whole
  Unreadable,  // the file is there but could not be read; left as it was
  NotSaved,    // the file could not be replaced; the change is only in memory
  NotLoaded,   // a save came before the list was loaded, and was refused
};

class StorageStatus {
 public:
  virtual ~StorageStatus() = default;
  // `list` names the list's file ("word.txt") wherever it lives; `path` is
  // the file that the problem (or the successful save) concerns.
  virtual void Report(const std::string& list, ListFileProblem problem,
                      const std::string& path) = 0;
};

}  // namespace vornic
