#include "win32/profile.h"

namespace vornic {
namespace {

Profile chosen = Profile::Owner;

}  // namespace

void UseProfile(Profile profile) { chosen = profile; }

Profile CurrentProfile() { return chosen; }

std::wstring SettingsKey(const wchar_t* section) {
  return std::wstring(chosen == Profile::Practice ? L"Software\\Vornic\\Practice\\"
                                                  : L"Software\\Vornic\\") +
         section;
}

}  // namespace vornic
