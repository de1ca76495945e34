#pragma once
// The word-x and permi-x list files: one item per line, each line ended by
// CR LF, no header. An item is written as it is unless it would not read
// back as itself; then it is written between double quotes, each double
// quote inside it doubled (see FormatListFile). Reading splits lines into
// fields, see ParseListFields.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/file_store.h"
#include "state/program_state.h"
#include "state/storage_status.h"

namespace vornic {

// Splits a list file's contents into items:
// - commas and line ends (CR, LF or CR LF) end a field;
// - blanks (spaces and tabs) at the start of a field are skipped;
// - a field that starts with a double quote runs to the next double quote
//   that is not doubled: line ends and commas inside are kept, the quotes
//   are dropped, and two double quotes in a row inside stand for one; text
//   after the closing quote up to the next comma or line end is dropped;
//   without a closing quote the field runs to the end of the contents;
// - an empty line gives an empty item, a comma always opens one more field,
//   and a last line without a line end is read like any other.
// Files without two double quotes in a row read exactly as they did before
// doubled quotes were understood. Any bytes, NUL included, are taken as
// they are.
StringList ParseListFields(std::string_view contents);

// Each item followed by CR LF; an empty list gives an empty text. An item
// that is empty or holds no comma or line end and does not begin with a
// blank or a double quote is written as it is; any other is quoted, so that
// ParseListFields gives every list back unchanged.
std::string FormatListFile(const StringList& items);

// An item as a merge compares it: 64 bits of it, so that the file's items
// as last read or written are known without a second copy of each. Two
// items that differ are taken for the same once in 2^64.
using ItemHash = std::uint64_t;
ItemHash HashItem(std::string_view item);
std::vector<ItemHash> HashItems(const StringList& items);

// `theirs` (the file as another program left it) with the changes `mine`
// made since both were `base`: the items `mine` lost leave `theirs` (as many
// copies as it lost), and the items `mine` gained follow it, in their order.
// `base` is known by its items' hashes.
StringList MergeListChanges(const std::vector<ItemHash>& base, const StringList& mine,
                            const StringList& theirs);
inline StringList MergeListChanges(const StringList& base, const StringList& mine,
                                   const StringList& theirs) {
  return MergeListChanges(HashItems(base), mine, theirs);
}

// One list's file, loaded at start and saved after every change.
//
// Where it lives: the user's copy in `userFolder`, once it exists, is the
// list, and the usual file is then never read or written again; until then
// the usual file is the list. A save goes to the usual file while there is
// no user's copy; when that fails, the same whole list (the usual file's
// items with the changes) is written as the user's copy, which takes over
// from then on. So a list lives in one place at any moment and never
// splits between the two.
//
// A file that is there but could not be read whole is never replaced by a
// list that lacks its items: its list keeps only the changes, each save
// first tries to read the file again and appends its items after the
// changes (as a late load would), and nothing is written until that read
// works. Every problem is reported to `status`, never posted in the room.
//
// The file may be changed by another program while the list is in memory
// (the owner's edit in Notepad): Refresh reads it again, and every save
// refreshes first, so that such a change is kept and takes effect rather
// than being written over. RefreshIfChanged, the program's look every few
// seconds, reads it only when its size or last-write time changed, and at
// least once a minute besides, should the clock lie.
//
// The file is written in the encoding it was read in (see TextEncoding),
// also when the list moves to the user's copy; a list without a file gets
// one in the ANSI code page. A folder standing in a place of the list holds
// no list: it reads as no file, and a save there fails like any other.
class ListFile {
 public:
  // Every reference must outlive the ListFile.
  ListFile(FileStore& files, StorageStatus& status, std::string usualPath,
           const std::string& userFolder);

  // Appends the file's items to `list`. A missing file leaves the list as
  // it was. Events run once, after the items are in place.
  void Load(StringList& list, const std::function<void()>& pumpEvents);

  // Takes in a change another program made to the file since it was last
  // read or written (MergeListChanges): true when `list` changed. A file
  // that is missing or cannot be read now changes nothing; one that could
  // not be read before is read as a save would, and a change held only in
  // memory is then stored.
  bool Refresh(StringList& list);
  // As Refresh, when the file's stamp (size, last-write time) is not the
  // one it had when it was last read or written, or kReadAtLeastEvery
  // seconds (`now`, on the monotonic clock) have passed since it was last
  // read whole; else it changes nothing and reads nothing.
  bool RefreshIfChanged(StringList& list, double now);
  static constexpr double kReadAtLeastEvery = 60;

  // Replaces the file with the list's items, after a Refresh; may first
  // append the items of a file that could not be read before (see above).
  // True when the list is
  // stored whole; false when the change is only in memory (FailedPath()
  // says where). A list that was never loaded is never saved: its memory
  // does not hold the file's items.
  bool Save(StringList& list);

  // The file that holds the list now.
  const std::string& Path() const;
  // After a failed save: the file the bar's warning names, the last place
  // the save tried (the user's copy when the usual place refused it too).
  const std::string& FailedPath() const { return failedPath_; }

  // Grows each time this file's list may have changed: at the load, at a
  // refresh that changed it, and at every save (a change comes before each).
  // What is built from a list is built again when it has grown.
  std::uint64_t Revision() const { return revision_; }

  // False while the list holds a change that no file has: its last save
  // failed or was refused. A list that was not changed since it loaded is
  // stored whole, also when its file could not be read.
  bool StoredWhole() const { return !unsaved_; }
  // Whether the list in memory holds the file's items: it was loaded, and
  // the file was read whole (or was not there).
  bool ItemsKnown() const { return loaded_ && !unread_; }

 private:
  bool Store(StringList& list);
  bool ReadBack(StringList& list);
  // The file's items, from `read`, as the items last read or written; the
  // stamp taken before the read with them.
  StringList TakeItems(const FileRead& read, const std::optional<FileStamp>& stamp);
  // Tells the bar why a save stored nothing: false.
  bool Refuse(ListFileProblem problem, const std::string& path);
  bool WriteUserCopy(const std::string& contents);

  FileStore& files_;
  StorageStatus& status_;
  std::string name_;  // "word.txt"
  std::string usualPath_;
  std::string userFolder_;
  std::string userPath_;  // empty when there is no user's folder
  bool inUserFolder_ = false;
  bool loaded_ = false;  // Load has run
  bool unread_ = false;  // the file is there, but its items are not in memory
  bool unsaved_ = false;  // the last save did not store the list
  std::string failedPath_;
  TextEncoding encoding_ = TextEncoding::Ansi;  // of the file last read
  std::vector<ItemHash> stored_;  // the file's items as last read or written
  // The file's stamp then (none: missing), once it is known.
  std::optional<FileStamp> stamp_;
  bool stampKnown_ = false;
  double readWholeAt_ = 0;  // RefreshIfChanged's last whole read
  std::uint64_t revision_ = 0;
};

// The lists' files: the two lists, and in the user's folder alone the words
// that never count for word-x, the trusted members and the places links may
// point at.
struct ListFiles {
  ListFiles(FileStore& files, const ListPaths& paths, StorageStatus& status)
      : word(files, status, paths.word, paths.userFolder),
        permi(files, status, paths.permi, paths.userFolder),
        // Their own folder as the user's copy: a first save makes the folder.
        allow(files, status, paths.allow, paths.allow.substr(0, paths.allow.rfind('\\'))),
        trusted(files, status, paths.trusted, paths.trusted.substr(0, paths.trusted.rfind('\\'))),
        linkAllow(files, status, paths.linkAllow,
                  paths.linkAllow.substr(0, paths.linkAllow.rfind('\\'))) {}
  // Takes in what another program changed in any file (ListFile::Refresh).
  void Refresh(ProgramState& state) {
    word.Refresh(state.wordList);
    permi.Refresh(state.permiList);
    allow.Refresh(state.allowedWords);
    trusted.Refresh(state.trustedNames);
    linkAllow.Refresh(state.linkPlaces);
  }
  // The same, reading only a file whose stamp changed, or one not read
  // whole for a minute (ListFile::RefreshIfChanged).
  void RefreshIfChanged(ProgramState& state, double now) {
    word.RefreshIfChanged(state.wordList, now);
    permi.RefreshIfChanged(state.permiList, now);
    allow.RefreshIfChanged(state.allowedWords, now);
    trusted.RefreshIfChanged(state.trustedNames, now);
    linkAllow.RefreshIfChanged(state.linkPlaces, now);
  }
  ListFile word;
  ListFile permi;
  ListFile allow;
  ListFile trusted;
  ListFile linkAllow;
};

}  // namespace vornic
