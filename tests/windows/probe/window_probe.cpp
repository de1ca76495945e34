// vornic_probe: what a top-level window of another program shows, for the
// end-to-end tests: its controls with their text and place, and the rows of
// its list views, read as the controls themselves answer.
//   vornic_probe TITLE
// prints, UTF-8, one line each, fields apart by tabs:
//   client  LEFT TOP RIGHT BOTTOM                 the client area, on the screen
//   control ID CLASS TEXT LEFT TOP RIGHT BOTTOM VISIBLE   each child, on the screen
//   row     ID INDEX SELECTED TEXT [TEXT...]      each row of each list view
//   column  ID INDEX WIDTH HEADING NEEDED         each column of each list view:
//           its width, and the widest of its heading and cells in the
//           list's font (LVM_GETSTRINGWIDTH), padding not counted
//   listclient ID WIDTH                           a list view's client width
// Exit code 1 when no visible window has that title.
//   vornic_probe --wait TITLE ID PREFIX SECONDS
// waits, looking every 5 ms, until a visible window of that title shows a
// control ID whose text starts with PREFIX, and ends then (exit code 0), or
// after SECONDS (1): a measurer started before the window opens learns
// when it filled in, without a program start between its looks.
#include <windows.h>
#include <commctrl.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size,
                      nullptr, nullptr);
  return text;
}

std::wstring Wide(const char* text) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), size);
  wide.resize(wcslen(wide.c_str()));
  return wide;
}

// A control's text as it answers WM_GETTEXT (another program's, so not
// GetWindowText, which gives only a stored caption).
std::wstring ControlText(HWND control) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(control, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length))
    return {};
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                      SMTO_ABORTIFHUNG, 2000, &copied);
  text.resize(copied);
  return text;
}

// Memory in the list view's process for LVM_GETITEMTEXTW, whose item and
// buffer must lie there.
class RemoteItem {
 public:
  explicit RemoteItem(HWND list) {
    DWORD pid = 0;
    GetWindowThreadProcessId(list, &pid);
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (process_)
      memory_ = VirtualAllocEx(process_, nullptr, kSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  }
  ~RemoteItem() {
    if (memory_) VirtualFreeEx(process_, memory_, 0, MEM_RELEASE);
    if (process_) CloseHandle(process_);
  }
  bool ok() const { return memory_ != nullptr; }

  std::wstring Text(HWND list, int row, int column) {
    LVITEMW item{};
    item.iSubItem = column;
    item.cchTextMax = kChars;
    item.pszText = reinterpret_cast<wchar_t*>(static_cast<char*>(memory_) + sizeof item);
    SIZE_T done = 0;
    if (!WriteProcessMemory(process_, memory_, &item, sizeof item, &done)) return L"?";
    DWORD_PTR length = 0;
    SendMessageTimeoutW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                        reinterpret_cast<LPARAM>(memory_), SMTO_ABORTIFHUNG, 2000, &length);
    std::wstring text(kChars, L'\0');
    ReadProcessMemory(process_, item.pszText, text.data(), kChars * sizeof(wchar_t), &done);
    text.resize(std::min<std::size_t>(length, kChars));
    return text;
  }

  // The width `text` takes in the list's font.
  int Width(HWND list, const std::wstring& text) {
    SIZE_T done = 0;
    if (!WriteProcessMemory(process_, memory_, text.c_str(), (text.size() + 1) * sizeof(wchar_t), &done))
      return -1;
    DWORD_PTR width = 0;
    SendMessageTimeoutW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(memory_),
                        SMTO_ABORTIFHUNG, 2000, &width);
    return static_cast<int>(width);
  }
  std::wstring Heading(HWND list, int column) {
    LVCOLUMNW heading{};
    heading.mask = LVCF_TEXT;
    heading.cchTextMax = kChars;
    heading.pszText = reinterpret_cast<wchar_t*>(static_cast<char*>(memory_) + sizeof(LVITEMW));
    SIZE_T done = 0;
    if (!WriteProcessMemory(process_, memory_, &heading, sizeof heading, &done)) return L"?";
    DWORD_PTR ok = 0;
    SendMessageTimeoutW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(column),
                        reinterpret_cast<LPARAM>(memory_), SMTO_ABORTIFHUNG, 2000, &ok);
    std::wstring text(kChars, L'\0');
    ReadProcessMemory(process_, heading.pszText, text.data(), kChars * sizeof(wchar_t), &done);
    text.resize(wcsnlen(text.c_str(), kChars));
    return text;
  }

 private:
  static constexpr int kChars = 1024;
  static constexpr SIZE_T kSize = sizeof(LVITEMW) + kChars * sizeof(wchar_t);
  HANDLE process_ = nullptr;
  void* memory_ = nullptr;
};

std::string Fields(std::initializer_list<std::string> fields) {
  std::string line;
  for (const std::string& field : fields) {
    if (!line.empty()) line += '\t';
    line += field;
  }
  return line + "\n";
}

std::string Place(const RECT& rect) {
  return std::to_string(rect.left) + "\t" + std::to_string(rect.top) + "\t" +
         std::to_string(rect.right) + "\t" + std::to_string(rect.bottom);
}

}  // namespace

// The clipboard's text, as UTF-8 with its own line ends: what a paste into
// a mail would give.
int PrintClipboard() {
  if (!OpenClipboard(nullptr)) return 1;
  std::string text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = Utf8(wide);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  _setmode(_fileno(stdout), _O_BINARY);
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}

int WaitForText(const char* title, int id, const char* prefix, double seconds) {
  const std::wstring wanted = Wide(prefix);
  const ULONGLONG until = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
  while (GetTickCount64() < until) {
    HWND window = FindWindowW(nullptr, Wide(title).c_str());
    if (window && IsWindowVisible(window)) {
      HWND control = GetDlgItem(window, id);
      if (control && ControlText(control).rfind(wanted, 0) == 0) return 0;
    }
    Sleep(5);
  }
  return 1;
}

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--clipboard") return PrintClipboard();
  if (argc == 6 && std::string(argv[1]) == "--wait")
    return WaitForText(argv[2], std::atoi(argv[3]), argv[4], std::atof(argv[5]));
  if (argc != 2) {
    std::fputs("usage: vornic_probe TITLE | --clipboard | --wait TITLE ID PREFIX SECONDS\n", stderr);
    return 2;
  }
  HWND window = FindWindowW(nullptr, Wide(argv[1]).c_str());
  if (!window || !IsWindowVisible(window)) return 1;
  std::string out;
  RECT client{};
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  out += Fields({"client", Place(client)});
  std::vector<HWND> lists;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[64] = {};
    GetClassNameW(child, name, 64);
    RECT place{};
    GetWindowRect(child, &place);
    out += Fields({"control", std::to_string(GetDlgCtrlID(child)), Utf8(name),
                   Utf8(ControlText(child)), Place(place), IsWindowVisible(child) ? "1" : "0"});
    if (std::wstring(name) == WC_LISTVIEWW) lists.push_back(child);
  }
  for (HWND list : lists) {
    RemoteItem item(list);
    if (!item.ok()) return 3;
    const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    const int columns = header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 1;
    RECT inside{};
    GetClientRect(list, &inside);
    out += Fields({"listclient", std::to_string(GetDlgCtrlID(list)), std::to_string(inside.right)});
    for (int column = 0; column < columns; ++column) {
      const std::wstring heading = item.Heading(list, column);
      int needed = item.Width(list, heading);
      for (int row = 0; row < rows; ++row) needed = std::max(needed, item.Width(list, item.Text(list, row, column)));
      const int width = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0));
      out += Fields({"column", std::to_string(GetDlgCtrlID(list)), std::to_string(column),
                     std::to_string(width), Utf8(heading), std::to_string(needed)});
    }
    for (int row = 0; row < rows; ++row) {
      const bool selected = SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) != 0;
      std::vector<std::string> fields{"row", std::to_string(GetDlgCtrlID(list)),
                                      std::to_string(row), selected ? "1" : "0"};
      for (int column = 0; column < columns; ++column)
        fields.push_back(Utf8(item.Text(list, row, column)));
      for (std::size_t i = 0; i < fields.size(); ++i) {
        out.append(i ? "\t" : "").append(fields[i]);
      }
      out.append("\n");
    }
  }
  // Lines end with LF alone, for the scripts that read them.
  _setmode(_fileno(stdout), _O_BINARY);
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
