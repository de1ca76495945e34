#pragma once
// The user's own folder for Vornic's lists where C:\windows cannot be
// written: %LOCALAPPDATA%\Vornic (it is made on the first save there);
// for the practice profile %LOCALAPPDATA%\Vornic\Practice (win32/profile.h).
#include <string>

namespace vornic {

// UTF-8; "" when the system names no local application data folder.
std::string UserListFolder();

}  // namespace vornic
