#pragma once
// The bar menu's "Today's log": the day's moderation log opened in the
// user's text editor, or a word that there is none yet.
#include <windows.h>

#include <string>

namespace vornic {

// `folder` is the logs folder (UTF-8), `fileName` the day's file name.
// Message boxes are owned by `owner`.
void OpenTodaysLog(HWND owner, const std::string& folder, const std::string& fileName);

}  // namespace vornic
