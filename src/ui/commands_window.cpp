#include "ui/commands_window.h"

#include "commands/chat_line_handler.h"
#include "ui/window_ops.h"
#include "win32/ansi_text.h"

namespace vornic {
namespace {

constexpr PopupLook kLook{L"VornicCommands", L"Commands", 5610, 3750,
                          SystemColor(COLOR_BTNTEXT)};

constexpr Frame kHeaderFrame{L"", {120, 0, 5295, 375}};
constexpr Label kLabels[] = {
    {L"Commands Window", {120, 120, 5295, 255}, SystemColor(COLOR_GRAYTEXT), 39, kCentredLine,
     Action::Drag},
};
// Shows the note until the first selection, then the selected command's
// description.
constexpr Label kDescription{
    L"Note : Click on a command to show what it will do.  *'s following the command mean a "
    L"random variable is there, and you type something to replace the *  (such as !handle "
    L"something)",
    {2760, 600, 2655, 2775},
    SystemColor(COLOR_BTNFACE),
    39,
    DT_LEFT | DT_WORDBREAK};

// The list of command patterns: red items on a black field.
constexpr TwipsRect kListPlace{120, 600, 2175, 2700};
constexpr Color kListText = Rgb(255, 0, 0);
constexpr Color kListBackground = SystemColor(COLOR_WINDOWTEXT);
constexpr int kListId = 1;
constexpr int kListPointsX4 = 39;

}  // namespace

CommandsWindow::CommandsWindow(HINSTANCE instance)
    : instance_(instance), description_(kDescription.text) {}

void CommandsWindow::ShowCommandsWindow() {
  if (!window_.get() && !Create()) return;
  ShowOnTop(window_.get());
}

void CommandsWindow::HideCommandsWindow() {
  if (window_.get()) ShowWindow(window_.get(), SW_HIDE);
}

bool CommandsWindow::Create() {
  dpi_ = DisplayDpi();
  window_.reset(CreatePopup(instance_, kLook, dpi_, Procedure, this));
  if (!window_.get()) return false;
  const RECT box = ToPixels(kListPlace, dpi_);
  // The sunken edge a list box has on a form: without it the red items
  // float on the black window with nothing to show where the list ends.
  const DWORD listStyle =
      WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
  list_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"ListBox", L"", listStyle, box.left, box.top,
                          box.right - box.left, box.bottom - box.top, window_.get(),
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), instance_,
                          nullptr);
  SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(NarrowFont(kListPointsX4, dpi_)),
               FALSE);
  // The handler's own table: one row per command, for the handler and here.
  for (const CommandListItem& command : ChatLineHandler::CommandList()) {
    SendMessageW(list_, LB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(Utf8ToWide(command.pattern).c_str()));
  }
  PinOnTop(window_.get());
  return true;
}

void CommandsWindow::ShowSelectedDescription() {
  const auto commands = ChatLineHandler::CommandList();
  for (std::size_t position = 0; position < commands.size(); ++position) {
    if (SendMessageW(list_, LB_GETSEL, static_cast<WPARAM>(position), 0) > 0) {
      description_ = Utf8ToWide(commands[position].description);
      const RECT box = ToPixels(kDescription.place, dpi_);
      InvalidateRect(window_.get(), &box, TRUE);
    }
  }
}

LRESULT CALLBACK CommandsWindow::Procedure(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  CommandsWindow* commands = WindowSelf<CommandsWindow>(window, message, lParam);
  if (!commands) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_PAINT: {
      const ScopedPaint paint(window);
      PaintFrame(paint.dc(), kHeaderFrame, kLook.background, commands->dpi_);
      PaintLabels(paint.dc(), kLabels, commands->dpi_);
      PaintLabel(paint.dc(), kDescription, commands->description_, commands->dpi_);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      switch (commands->click_.Follow(window, message, lParam, kLabels, commands->dpi_)) {
        case Action::Drag:
          StartWindowDrag(window);
          break;
        default:
          break;
      }
      return 0;
    case WM_CTLCOLORLISTBOX: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, ToColorRef(kListText));
      SetBkColor(dc, ToColorRef(kListBackground));
      return reinterpret_cast<LRESULT>(SolidBrush(kListBackground));
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == kListId && HIWORD(wParam) == LBN_SELCHANGE) {
        commands->ShowSelectedDescription();
        return 0;
      }
      break;
    case WM_CLOSE:
      return 0;  // the window closes only with the program
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace vornic
