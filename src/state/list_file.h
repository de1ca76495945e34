#pragma once
// The word-x and permi-x list files: one item per line, each line ended by
// CR LF, no header and no quoting on writing. Reading splits lines into
// fields, see ParseListFields.
#include <functional>
#include <string>
#include <string_view>

#include "state/file_store.h"
#include "state/program_state.h"

namespace vornic {

// Splits a list file's contents into items:
// - commas and line ends (CR, LF or CR LF) end a field;
// - blanks (spaces and tabs) at the start of a field are skipped;
// - a field that starts with a double quote runs to the next double quote
//   (line ends and commas inside are kept, the quotes are dropped); text
//   after the closing quote up to the next comma or line end is dropped;
//   without a closing quote the field runs to the end of the contents;
// - an empty line gives an empty item, a comma always opens one more field,
//   and a last line without a line end is read like any other.
// Any bytes, NUL included, are taken as they are.
StringList ParseListFields(std::string_view contents);

// Each item followed by CR LF; an empty list gives an empty text.
std::string FormatListFile(const StringList& items);

// Appends the items of the file at `path` to `list`; a missing or unreadable
// file leaves the list as it was. All items are appended before `pumpEvents`
// runs, so a nested handler that changes and saves the list sees (and
// writes) every item of the file. The file is read whole in one call, so
// events run once, after the items are in place, rather than once per item:
// pumping again between items that are already appended would only repeat an
// empty dispatch.
void LoadListFile(FileStore& files, const std::string& path, StringList& list,
                  const std::function<void()>& pumpEvents);

// Replaces the file with the list's items; false when that failed. The
// list in memory keeps the change either way, and a failed save leaves the
// old file whole.
bool SaveListFile(FileStore& files, const std::string& path,
                  const StringList& list);

}  // namespace vornic
