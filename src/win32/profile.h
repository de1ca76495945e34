#pragma once
// Whose settings, lists and logs a run uses: the owner's own, or the
// practice profile's ("vornic.exe --practice", the room simulator's
// practice), kept apart from them: its settings under
// HKCU\Software\Vornic\Practice, its lists, ends and logs in
// %LOCALAPPDATA%\Vornic\Practice. A program chooses once, at its start,
// before it reads anything; every adapter that names a key or a folder
// asks here.
#include <string>

namespace vornic {

enum class Profile { Owner, Practice };

void UseProfile(Profile profile);
Profile CurrentProfile();

// "Software\Vornic\SECTION", or "Software\Vornic\Practice\SECTION".
std::wstring SettingsKey(const wchar_t* section);

// The one option vornic.exe and vornic-password take.
inline constexpr char kPracticeOption[] = "--practice";

}  // namespace vornic
