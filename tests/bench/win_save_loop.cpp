// Saves a list file again and again through the Win32 FileStore, or checks
// one, for scripts/measure-save-kill.sh, which kills the saving process at
// random moments. Each save writes one of two versions of the list (every
// item carries the version's mark), so a whole file is one version from its
// first item to its last.
//   win_save_loop save PATH ITEMS    saves until killed
//   win_save_loop check PATH ITEMS   prints "whole A", "whole B" or "broken ..."
#include <cstdio>
#include <cstdlib>
#include <string>

#include "state/list_file.h"
#include "win32/win32_file_store.h"

namespace {

struct NoStatus : vornic::StorageStatus {
  void Report(const std::string&, vornic::ListFileProblem, const std::string&) override {}
};

vornic::StringList Version(char mark, int items) {
  vornic::StringList list;
  for (int i = 0; i < items; ++i) {
    list.push_back(std::string(1, mark) + " entry " + std::to_string(i) + " of the saved list");
  }
  return list;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: win_save_loop save|check PATH ITEMS\n");
    return 2;
  }
  const std::string mode = argv[1], path = argv[2];
  const int items = std::atoi(argv[3]);
  vornic::Win32FileStore files;
  if (mode == "save") {
    NoStatus status;
    vornic::ListFile file(files, status, path, "");
    // A list is saved only once it was loaded; what the file held (the
    // last run's whole version) is not kept.
    vornic::StringList loaded;
    file.Load(loaded, nullptr);
    for (long round = 0;; ++round) {
      vornic::StringList list = Version(round % 2 ? 'B' : 'A', items);
      file.Save(list);
    }
  }
  const vornic::FileRead read = files.ReadWhole(path);
  if (read.outcome != vornic::FileRead::Outcome::Read) {
    std::printf("missing\n");
    return 1;
  }
  for (char mark : {'A', 'B'}) {
    if (read.contents == vornic::FormatListFile(Version(mark, items))) {
      std::printf("whole %c\n", mark);
      return 0;
    }
  }
  std::printf("broken %zu bytes\n", read.contents.size());
  return 1;
}
