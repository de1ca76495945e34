#include "win32/user_folder.h"

#include <windows.h>
#include <shlobj.h>

#include "win32/ansi_text.h"

namespace vornic {

std::string UserListFolder() {
  // The shell's folder, the same one the uninstaller knows as $LOCALAPPDATA.
  wchar_t path[MAX_PATH];
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path)))
    return {};
  return WideToUtf8(std::wstring(path) + L"\\Vornic");
}

}  // namespace vornic
