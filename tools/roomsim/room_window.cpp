#include "room_window.h"

#include <richedit.h>

#include "dpi.h"
#include "incoming_messages.h"
#include "window_classes.h"
#include "window_roles.h"

namespace {

constexpr char kInputBoxProperty[] = "RoomSim.InputBox";
constexpr char kTranscriptProperty[] = "RoomSim.Transcript";
// Stand-ins for a CR and an LF kept inside a line: control characters no
// chat line holds.
constexpr char kKeptCr = '\x01';
constexpr char kKeptLf = '\x02';
constexpr int kMargin = 6;
constexpr int kListWidth = 170;
constexpr int kInputHeight = 46;
constexpr int kButtonRowHeight = 26;

HWND CreateControl(const RoomWindows& room, const char* class_name, const char* text, DWORD style,
                   DWORD ex_style, const std::string& role) {
  HWND control = CreateWindowExA(ex_style, class_name, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, room.room,
                                 nullptr, reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(room.room, GWLP_HINSTANCE)),
                                 nullptr);
  if (control != nullptr) {
    SetWindowRole(control, role + ":" + room.name);
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  }
  return control;
}

// Changes the read-only transcript: edits are the client's own.
template <typename Edit>
void EditReadOnly(HWND transcript, Edit edit) {
  SendMessageA(transcript, EM_SETREADONLY, FALSE, 0);
  edit();
  SendMessageA(transcript, EM_SETREADONLY, TRUE, 0);
}

}  // namespace

bool CreateRoomControls(RoomWindows& room) {
  room.transcript = CreateControl(room, kRichClass, "",
                                  ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_HSCROLL,
                                  WS_EX_CLIENTEDGE, "transcript");
  room.input = CreateControl(room, kRichClass, "", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, "input");
  room.list = CreateControl(room, kListboxClass, "", LBS_NOTIFY | WS_VSCROLL, WS_EX_CLIENTEDGE, "roomlist");
  room.icon = CreateControl(room, kIconClass, "Send", BS_PUSHBUTTON, 0, "icon");
  room.label = CreateControl(room, kStaticClass, "People here:", SS_LEFT, 0, "static");
  room.combo = CreateControl(room, kComboClass, "", CBS_DROPDOWNLIST | WS_VSCROLL, 0, "combo");
  if (!room.transcript || !room.input || !room.list || !room.icon || !room.label || !room.combo) return false;

  // No word wrap, and room for long sessions beyond the default 32K limit.
  SendMessageA(room.transcript, EM_SETTARGETDEVICE, 0, 1);
  SendMessageA(room.transcript, EM_EXLIMITTEXT, 0, 64 * 1024 * 1024);
  SetPropA(room.input, kInputBoxProperty, reinterpret_cast<HANDLE>(1));
  SetPropA(room.transcript, kTranscriptProperty, reinterpret_cast<HANDLE>(1));
  SendMessageA(room.combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Chat preferences"));
  SendMessageA(room.combo, CB_SETCURSEL, 0, 0);
  LayoutRoom(room);
  return true;
}

void LayoutRoom(const RoomWindows& room) {
  RECT client;
  GetClientRect(room.room, &client);
  const int width = client.right;
  const int height = client.bottom;
  const int margin = Scaled(kMargin), list_width = Scaled(kListWidth);
  const int input_height = Scaled(kInputHeight), button_row_height = Scaled(kButtonRowHeight);
  const int text_width = width - list_width - 3 * margin;
  const int list_left = margin * 2 + text_width;
  const int transcript_height = height - input_height - 3 * margin;
  MoveWindow(room.transcript, margin, margin, text_width, transcript_height, TRUE);
  MoveWindow(room.input, margin, 2 * margin + transcript_height, text_width - Scaled(70), input_height, TRUE);
  MoveWindow(room.icon, margin + text_width - Scaled(64), 2 * margin + transcript_height, Scaled(64),
             input_height, TRUE);
  MoveWindow(room.label, list_left, margin, list_width, Scaled(18), TRUE);
  const int list_top = margin + Scaled(20);
  const int list_height = height - list_top - button_row_height - 2 * margin;
  MoveWindow(room.list, list_left, list_top, list_width, list_height, TRUE);
  MoveWindow(room.combo, list_left, height - button_row_height - margin, list_width, Scaled(120), TRUE);
}

void AppendToTranscript(HWND transcript, const std::string& ansi_text) {
  EditReadOnly(transcript, [&] {
    SendMessageA(transcript, EM_SETSEL, static_cast<WPARAM>(-1), -1);
    SendMessageA(transcript, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(ansi_text.c_str()));
  });
  SendMessageA(transcript, WM_VSCROLL, SB_BOTTOM, 0);
}

void RemoveFirstLines(HWND transcript, size_t lines) {
  if (lines == 0) return;
  LRESULT end = SendMessageA(transcript, EM_LINEINDEX, static_cast<WPARAM>(lines), 0);
  if (end < 0) {
    GETTEXTLENGTHEX length = {GTL_NUMCHARS, CP_ACP};
    end = SendMessageA(transcript, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0);
  }
  EditReadOnly(transcript, [&] {
    SendMessageA(transcript, EM_SETSEL, 0, end);
    SendMessageA(transcript, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
    SendMessageA(transcript, EM_SETSEL, static_cast<WPARAM>(-1), -1);
  });
}

bool IsInputBox(HWND window) { return GetPropA(window, kInputBoxProperty) != nullptr; }

char KeptLineBreak(char lineBreak) { return lineBreak == '\r' ? kKeptCr : kKeptLf; }

LRESULT CALLBACK RichProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  IncomingMessageScope scope(window, message, wparam, lparam);
  if (IsInputBox(window)) {
    // A carriage return sends the line, from another program or typed here;
    // it is never inserted.
    if (message == WM_CHAR && wparam == '\r') {
      TheSimulator().OnOwnerEnter(window);
      return 0;
    }
    if (message == WM_KEYDOWN && wparam == VK_RETURN) return 0;
    // A client's input limit: a text set is cut, a key past it is dropped.
    const size_t limit = TheSimulator().input_limit();
    if (limit != 0 && message == WM_SETTEXT && lparam != 0) {
      std::string text(reinterpret_cast<const char*>(lparam));
      if (text.size() > limit) {
        text.resize(limit);
        return CallBaseProc(BaseControl::RichEdit, window, message, wparam,
                            reinterpret_cast<LPARAM>(text.c_str()));
      }
    }
    if (limit != 0 && message == WM_CHAR && wparam >= ' ' &&
        static_cast<size_t>(GetWindowTextLengthA(window)) >= limit)
      return 0;
    if (message == WM_DESTROY) RemovePropA(window, kInputBoxProperty);
  }
  if (message == WM_GETTEXT && lparam != 0 && GetPropA(window, kTranscriptProperty) != nullptr) {
    // Line breaks kept inside members' lines read as what they were.
    const LRESULT copied = CallBaseProc(BaseControl::RichEdit, window, message, wparam, lparam);
    char* text = reinterpret_cast<char*>(lparam);
    for (LRESULT i = 0; i < copied; ++i) {
      if (text[i] == kKeptCr) text[i] = '\r';
      if (text[i] == kKeptLf) text[i] = '\n';
    }
    return copied;
  }
  if (message == WM_DESTROY) RemovePropA(window, kTranscriptProperty);
  return CallBaseProc(BaseControl::RichEdit, window, message, wparam, lparam);
}

LRESULT CALLBACK ListboxProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  IncomingMessageScope scope(window, message, wparam, lparam);
  // A double-click acts on the selected entry, wherever it lands; the list
  // box itself would select the entry under the point first.
  if (message == WM_LBUTTONDBLCLK) {
    TheSimulator().OnRoomListDoubleClick(window);
    return 0;
  }
  return CallBaseProc(BaseControl::ListBox, window, message, wparam, lparam);
}
