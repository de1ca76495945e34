#include "win32/user_folder.h"

#include <windows.h>
#include <shlobj.h>

#include "win32/ansi_text.h"
#include "win32/profile.h"

namespace vornic {

std::string UserListFolder() {
  // The shell's folder, the same one the uninstaller knows as $LOCALAPPDATA.
  wchar_t path[MAX_PATH];
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path)))
    return {};
  // The practice profile's is a folder of its own inside it.
  return WideToUtf8(std::wstring(path) +
                    (CurrentProfile() == Profile::Practice ? L"\\Vornic\\Practice" : L"\\Vornic"));
}

}  // namespace vornic
