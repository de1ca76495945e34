#include "ui/todays_log.h"

#include <shellapi.h>

#include "win32/ansi_text.h"

namespace vornic {
namespace {

constexpr wchar_t kTitle[] = L"Today's log - Vornic";

bool IsFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// ShellExecute's result: above 32 when it worked.
bool Opened(HINSTANCE result) { return reinterpret_cast<INT_PTR>(result) > 32; }

}  // namespace

void OpenTodaysLog(HWND owner, const std::string& folder, const std::string& fileName) {
  const std::wstring path = Utf8ToWide(folder + "\\" + fileName);
  if (folder.empty() || !IsFile(path)) {
    const std::wstring text = L"There is no moderation log for today yet:\n" + path +
                              L"\n\nVornic writes it when it first acts today.";
    MessageBoxW(owner, text.c_str(), kTitle, MB_OK | MB_ICONINFORMATION);
    return;
  }
  HINSTANCE result = ShellExecuteW(owner, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  // A system where ".log" opens with nothing: Notepad reads it.
  const INT_PTR error = reinterpret_cast<INT_PTR>(result);
  if (!Opened(result) && (error == SE_ERR_NOASSOC || error == SE_ERR_ASSOCINCOMPLETE)) {
    const std::wstring quoted = L"\"" + path + L"\"";
    result = ShellExecuteW(owner, L"open", L"notepad.exe", quoted.c_str(), nullptr, SW_SHOWNORMAL);
  }
  if (!Opened(result)) {
    const std::wstring text = L"Today's moderation log could not be opened:\n" + path;
    MessageBoxW(owner, text.c_str(), kTitle, MB_OK | MB_ICONWARNING);
  }
}

}  // namespace vornic
