#pragma once
// The AOL client's window class names, as its window tree uses them.
namespace vornic::aol {

inline constexpr const char* kMainWindow = "AOL Frame25";
inline constexpr const char* kMdiClient = "MDIClient";
inline constexpr const char* kMdiChild = "AOL Child";
inline constexpr const char* kRichText = "RICHCNTL";
inline constexpr const char* kListBox = "_AOL_Listbox";
inline constexpr const char* kIcon = "_AOL_Icon";
inline constexpr const char* kStatic = "_AOL_Static";
inline constexpr const char* kComboBox = "_AOL_Combobox";
inline constexpr const char* kCheckBox = "_AOL_Checkbox";
inline constexpr const char* kToolbar = "AOL Toolbar";
inline constexpr const char* kInnerToolbar = "_AOL_Toolbar";
inline constexpr const char* kEdit = "Edit";

}  // namespace vornic::aol
