#include "ui/commands_window.h"

#include "commands/chat_line_handler.h"
#include "ui/window_ops.h"
#include "win32/ansi_text.h"

namespace vornic {
namespace {

const wchar_t kNote[] =
    L"Note : Click on a command to show what it will do.  *'s following the command mean a "
    L"random variable is there, and you type something to replace the *  (such as !handle "
    L"something)";

enum LabelIndex { kHeader, kDescription };
constexpr int kListId = 1;

}  // namespace

CommandsWindow::~CommandsWindow() {
  if (listBrush_) DeleteObject(listBrush_);
}

bool CommandsWindow::Create(HINSTANCE instance) {
  if (!CreatePopup(instance, L"VornicCommands", L"Commands", 5610, 3750,
                   GetSysColor(COLOR_BTNTEXT), nullptr))
    return false;
  HFONT font = Font(9.75);
  frameFont_ = font;
  frames_.push_back({L"", {120, 0, 120 + 5295, 375}});
  labels_ = {
      {L"Commands Window", {120, 120, 120 + 5295, 120 + 255}, font, GetSysColor(COLOR_GRAYTEXT),
       DT_CENTER | DT_SINGLELINE, Action::Drag},
      {kNote, {2760, 600, 2760 + 2655, 600 + 2775}, font, GetSysColor(COLOR_BTNFACE),
       DT_LEFT | DT_WORDBREAK},
  };
  listBrush_ = CreateSolidBrush(GetSysColor(COLOR_WINDOWTEXT));
  RECT box = Pixels(RECT{120, 600, 120 + 2175, 600 + 2700});
  // The sunken edge a list box has on a form: without it the red items
  // float on the black window with nothing to show where the list ends.
  const DWORD listStyle =
      WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
  list_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"ListBox", L"", listStyle, box.left, box.top,
                          box.right - box.left, box.bottom - box.top, handle(),
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), instance,
                          nullptr);
  SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // The handler's own table: one row per command, for the handler and here.
  for (const CommandListItem& command : ChatLineHandler::CommandList()) {
    SendMessageW(list_, LB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(Utf8ToWide(command.pattern).c_str()));
  }
  PinOnTop(handle());
  return true;
}

LRESULT CommandsWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CTLCOLORLISTBOX: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, RGB(255, 0, 0));
      SetBkColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      return reinterpret_cast<LRESULT>(listBrush_);
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == kListId && HIWORD(wParam) == LBN_SELCHANGE) {
        ShowSelectedDescription();
        return 0;
      }
      break;
  }
  return PaintedWindow::Handle(message, wParam, lParam);
}

void CommandsWindow::ShowSelectedDescription() {
  const auto commands = ChatLineHandler::CommandList();
  const int count = static_cast<int>(commands.size());
  for (int position = 0; position < count; ++position) {
    if (SendMessageW(list_, LB_GETSEL, static_cast<WPARAM>(position), 0) > 0) {
      labels_[kDescription].text = Utf8ToWide(commands[static_cast<std::size_t>(position)].description);
      RECT box = Pixels(labels_[kDescription].twips);
      InvalidateRect(handle(), &box, TRUE);
    }
  }
}

}  // namespace vornic
