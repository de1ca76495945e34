/*
 * Answers questions about a message number for the log. One constant table gives both the name and
 * the kind of lParam, and both lookups go through Find, so adding a row serves them together. The
 * test for transcript reads is a separate switch that does not use the table. Nothing here changes
 * at run time.
 */
#include "message_names.h"

#include <richedit.h>

#include <cstdio>

namespace {

// One row of the table. The pointer flag speaks of lParam alone: EM_GETSEL also carries an address
// in wParam, which is not recorded. Window handles, as in the lParam of WM_COMMAND, are not
// addresses and count as false.
struct KnownMessage {
  UINT id;
  const char* name;
  bool lparam_is_pointer;
};

// The # operator takes the argument as it is spelled, before the macro is expanded.
// MSG_ENTRY(WM_SETTEXT, true) thus becomes {0x000C, "WM_SETTEXT", true}, and number and name
// cannot drift apart.
#define MSG_ENTRY(id, pointer) {id, #id, pointer}

// Numbers from WM_USER up are private to a window class. The rich edit names such as EM_EXGETSEL,
// which is WM_USER + 52, are right only when the message went to a rich edit control; the same
// number sent to another class gets the same name. LB_SETITEMDATA is false because its lParam is
// whatever value the program chose to store.
constexpr KnownMessage kKnownMessages[] = {
    MSG_ENTRY(WM_NULL, false),
    MSG_ENTRY(WM_CREATE, true),
    MSG_ENTRY(WM_DESTROY, false),
    MSG_ENTRY(WM_MOVE, false),
    MSG_ENTRY(WM_SIZE, false),
    MSG_ENTRY(WM_ACTIVATE, false),
    MSG_ENTRY(WM_SETFOCUS, false),
    MSG_ENTRY(WM_KILLFOCUS, false),
    MSG_ENTRY(WM_ENABLE, false),
    MSG_ENTRY(WM_SETTEXT, true),
    MSG_ENTRY(WM_GETTEXT, true),
    MSG_ENTRY(WM_GETTEXTLENGTH, false),
    MSG_ENTRY(WM_PAINT, false),
    MSG_ENTRY(WM_CLOSE, false),
    MSG_ENTRY(WM_QUIT, false),
    MSG_ENTRY(WM_ERASEBKGND, false),
    MSG_ENTRY(WM_SHOWWINDOW, false),
    MSG_ENTRY(WM_ACTIVATEAPP, false),
    MSG_ENTRY(WM_SETCURSOR, false),
    MSG_ENTRY(WM_MOUSEACTIVATE, false),
    MSG_ENTRY(WM_GETMINMAXINFO, true),
    MSG_ENTRY(WM_SETFONT, false),
    MSG_ENTRY(WM_GETFONT, false),
    MSG_ENTRY(WM_WINDOWPOSCHANGING, true),
    MSG_ENTRY(WM_WINDOWPOSCHANGED, true),
    MSG_ENTRY(WM_COPYDATA, true),
    MSG_ENTRY(WM_NOTIFY, true),
    MSG_ENTRY(WM_GETOBJECT, false),
    MSG_ENTRY(WM_STYLECHANGING, true),
    MSG_ENTRY(WM_STYLECHANGED, true),
    MSG_ENTRY(WM_GETICON, false),
    MSG_ENTRY(WM_NCCREATE, true),
    MSG_ENTRY(WM_NCDESTROY, false),
    MSG_ENTRY(WM_NCCALCSIZE, true),
    MSG_ENTRY(WM_NCHITTEST, false),
    MSG_ENTRY(WM_NCPAINT, false),
    MSG_ENTRY(WM_NCACTIVATE, false),
    MSG_ENTRY(WM_GETDLGCODE, true),
    MSG_ENTRY(WM_KEYDOWN, false),
    MSG_ENTRY(WM_KEYUP, false),
    MSG_ENTRY(WM_CHAR, false),
    MSG_ENTRY(WM_SYSKEYDOWN, false),
    MSG_ENTRY(WM_SYSKEYUP, false),
    MSG_ENTRY(WM_SYSCHAR, false),
    MSG_ENTRY(WM_COMMAND, false),
    MSG_ENTRY(WM_SYSCOMMAND, false),
    MSG_ENTRY(WM_TIMER, false),
    MSG_ENTRY(WM_CTLCOLOREDIT, false),
    MSG_ENTRY(WM_CTLCOLORLISTBOX, false),
    MSG_ENTRY(WM_CTLCOLORBTN, false),
    MSG_ENTRY(WM_CTLCOLORSTATIC, false),
    MSG_ENTRY(WM_MOUSEMOVE, false),
    MSG_ENTRY(WM_LBUTTONDOWN, false),
    MSG_ENTRY(WM_LBUTTONUP, false),
    MSG_ENTRY(WM_LBUTTONDBLCLK, false),
    MSG_ENTRY(WM_RBUTTONDOWN, false),
    MSG_ENTRY(WM_RBUTTONUP, false),
    MSG_ENTRY(WM_RBUTTONDBLCLK, false),
    MSG_ENTRY(WM_MOUSEWHEEL, false),
    MSG_ENTRY(WM_MDICREATE, true),
    MSG_ENTRY(WM_MDIDESTROY, false),
    MSG_ENTRY(WM_MDIACTIVATE, false),
    MSG_ENTRY(WM_MDIRESTORE, false),
    MSG_ENTRY(WM_MDINEXT, false),
    MSG_ENTRY(WM_MDIMAXIMIZE, false),
    MSG_ENTRY(WM_MDITILE, false),
    MSG_ENTRY(WM_MDICASCADE, false),
    MSG_ENTRY(WM_MDIGETACTIVE, true),
    MSG_ENTRY(WM_CAPTURECHANGED, false),
    MSG_ENTRY(WM_USER, false),
    MSG_ENTRY(EM_GETSEL, true),
    MSG_ENTRY(EM_SETSEL, false),
    MSG_ENTRY(EM_GETRECT, true),
    MSG_ENTRY(EM_SCROLLCARET, false),
    MSG_ENTRY(EM_GETMODIFY, false),
    MSG_ENTRY(EM_SETMODIFY, false),
    MSG_ENTRY(EM_GETLINECOUNT, false),
    MSG_ENTRY(EM_LINEINDEX, false),
    MSG_ENTRY(EM_LINELENGTH, false),
    MSG_ENTRY(EM_REPLACESEL, true),
    MSG_ENTRY(EM_GETLINE, true),
    MSG_ENTRY(EM_LIMITTEXT, false),
    MSG_ENTRY(EM_LINEFROMCHAR, false),
    MSG_ENTRY(EM_GETFIRSTVISIBLELINE, false),
    MSG_ENTRY(EM_SETREADONLY, false),
    MSG_ENTRY(EM_EXGETSEL, true),
    MSG_ENTRY(EM_EXSETSEL, true),
    MSG_ENTRY(EM_EXLINEFROMCHAR, false),
    MSG_ENTRY(EM_GETTEXTRANGE, true),
    MSG_ENTRY(EM_GETTEXTEX, true),
    MSG_ENTRY(EM_GETTEXTLENGTHEX, true),
    MSG_ENTRY(EM_SETTEXTEX, true),
    MSG_ENTRY(EM_STREAMIN, true),
    MSG_ENTRY(EM_STREAMOUT, true),
    MSG_ENTRY(EM_SETCHARFORMAT, true),
    MSG_ENTRY(EM_GETCHARFORMAT, true),
    MSG_ENTRY(EM_SETTARGETDEVICE, false),
    MSG_ENTRY(BM_GETCHECK, false),
    MSG_ENTRY(BM_SETCHECK, false),
    MSG_ENTRY(BM_GETSTATE, false),
    MSG_ENTRY(BM_SETSTATE, false),
    MSG_ENTRY(BM_CLICK, false),
    MSG_ENTRY(LB_ADDSTRING, true),
    MSG_ENTRY(LB_INSERTSTRING, true),
    MSG_ENTRY(LB_DELETESTRING, false),
    MSG_ENTRY(LB_RESETCONTENT, false),
    MSG_ENTRY(LB_SETSEL, false),
    MSG_ENTRY(LB_SETCURSEL, false),
    MSG_ENTRY(LB_GETSEL, false),
    MSG_ENTRY(LB_GETCURSEL, false),
    MSG_ENTRY(LB_GETTEXT, true),
    MSG_ENTRY(LB_GETTEXTLEN, false),
    MSG_ENTRY(LB_GETCOUNT, false),
    MSG_ENTRY(LB_SELECTSTRING, true),
    MSG_ENTRY(LB_GETTOPINDEX, false),
    MSG_ENTRY(LB_FINDSTRING, true),
    MSG_ENTRY(LB_GETSELCOUNT, false),
    MSG_ENTRY(LB_GETSELITEMS, true),
    MSG_ENTRY(LB_SETTOPINDEX, false),
    MSG_ENTRY(LB_GETITEMRECT, true),
    MSG_ENTRY(LB_GETITEMDATA, false),
    MSG_ENTRY(LB_SETITEMDATA, false),
    MSG_ENTRY(LB_FINDSTRINGEXACT, true),
    MSG_ENTRY(CB_GETEDITSEL, true),
    MSG_ENTRY(CB_ADDSTRING, true),
    MSG_ENTRY(CB_GETCOUNT, false),
    MSG_ENTRY(CB_GETCURSEL, false),
    MSG_ENTRY(CB_GETLBTEXT, true),
    MSG_ENTRY(CB_SETCURSEL, false),
    MSG_ENTRY(CB_SHOWDROPDOWN, false),
    MSG_ENTRY(CB_GETDROPPEDSTATE, false),
    MSG_ENTRY(CB_FINDSTRING, true),
    MSG_ENTRY(CB_FINDSTRINGEXACT, true),
};

#undef MSG_ENTRY

// Searches from the top, so the first row with a number wins. The result points into the constant
// table and stays valid for the whole run; null means the number is not listed.
const KnownMessage* Find(UINT message) {
  for (const KnownMessage& known : kKnownMessages) {
    if (known.id == message) return &known;
  }
  return nullptr;
}

}  // namespace

std::string MessageName(UINT message) {
  if (const KnownMessage* known = Find(message)) return known->name;
  char hex[16];
  // At least four digits are written, so WM_USER + 1 reads "0x0401". The longest result, "0x" with
  // eight digits and the terminating null, takes 11 of the 16 bytes.
  std::snprintf(hex, sizeof hex, "0x%04X", message);
  return hex;
}

// An unlisted message also gives false, so false does not prove that lParam is a plain number.
bool LParamIsPointer(UINT message) {
  const KnownMessage* known = Find(message);
  return known != nullptr && known->lparam_is_pointer;
}

// Reading line by line takes several of these for each line: EM_LINELENGTH wants a character
// index, which EM_LINEINDEX supplies, before EM_GETLINE fetches the text. Other ways to read text,
// such as EM_GETTEXTRANGE or EM_STREAMOUT, give false.
bool IsTranscriptRead(UINT message) {
  switch (message) {
    case EM_GETLINECOUNT:
    case EM_GETLINE:
    case EM_LINEINDEX:
    case EM_LINELENGTH:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      return true;
    default:
      return false;
  }
}
