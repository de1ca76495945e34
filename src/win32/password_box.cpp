#include "win32/password_box.h"

#include <windows.h>

#include <string>
#include <vector>

#include "win32/secret_text.h"

namespace vornic {
namespace {

constexpr int kEditId = 100;
constexpr int kPromptId = 101;

// Builds a DLGTEMPLATE in memory: the box needs no resource script.
class DialogTemplate {
 public:
  DialogTemplate(const wchar_t* title, short width, short height, int itemCount) {
    Align(4);
    DLGTEMPLATE header{};
    header.style = DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    header.dwExtendedStyle = WS_EX_TOPMOST;
    header.cdit = static_cast<WORD>(itemCount);
    header.cx = width;
    header.cy = height;
    Append(&header, sizeof header);
    Word(0);  // no menu
    Word(0);  // default class
    String(title);
    Word(9);  // font size
    String(L"Segoe UI");
  }
  void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD classAtom,
            const wchar_t* text) {
    Align(4);
    DLGITEMTEMPLATE item{};
    item.style = style | WS_CHILD | WS_VISIBLE;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.id = id;
    Append(&item, sizeof item);
    Word(0xFFFF);
    Word(classAtom);
    String(text);
    Word(0);  // no creation data
  }
  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(bytes_.data()); }

 private:
  void Append(const void* data, size_t size) {
    const auto* start = static_cast<const unsigned char*>(data);
    bytes_.insert(bytes_.end(), start, start + size);
  }
  void Word(WORD value) { Append(&value, sizeof value); }
  void String(const wchar_t* text) { Append(text, (wcslen(text) + 1) * sizeof(wchar_t)); }
  void Align(size_t to) {
    while (bytes_.size() % to) bytes_.push_back(0);
  }
  std::vector<unsigned char> bytes_;
};

constexpr UINT_PTR kIdleTimer = 1;
// The box says whose it is: an AOL member is taught never to type a password
// into a box he cannot place, and this one is not his AOL password.
constexpr wchar_t kTitle[] = L"Vornic: reserved-handle password";
constexpr wchar_t kPrompt[] =
    L"The password you set for Vornic's reserved handle Marlock (not your AOL password):";
// The Start-menu entry by its place, "Set the reserved-handle password":
// the box has one line for it.
constexpr wchar_t kDamagedPrompt[] = L"Stored password damaged: set it again from the Start menu.";
// Said when the box could not take the keyboard, so that the owner clicks
// it rather than typing into another program.
constexpr wchar_t kNoKeyboardPrompt[] =
    L"Click this box before typing the password for Vornic's reserved handle Marlock.";

// The owner has just typed into the chat client, which is the foreground
// program, and Windows refuses SetForegroundWindow to a program in the
// background: the password and its Enter would go into the chat room in
// the clear. A thread attached to the foreground window's input may set
// the foreground, so attach for the moment it takes. True when the box
// then holds the keyboard.
bool TakeKeyboard(HWND dialog, HWND edit) {
  const DWORD ours = GetCurrentThreadId();
  HWND foreground = GetForegroundWindow();
  const DWORD theirs = foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0;
  const bool attached = theirs != 0 && theirs != ours && AttachThreadInput(ours, theirs, TRUE);
  SetForegroundWindow(dialog);
  BringWindowToTop(dialog);
  SetFocus(edit);
  if (attached) AttachThreadInput(ours, theirs, FALSE);
  return GetForegroundWindow() == dialog && GetFocus() == edit;
}

// The input's own copy of what was typed: overwritten in place by a text of
// the same length, then emptied.
void ClearTypedText(HWND edit) {
  std::wstring filler(static_cast<size_t>(GetWindowTextLengthW(edit)), L'*');
  SetWindowTextW(edit, filler.c_str());
  SetWindowTextW(edit, L"");
}

const wchar_t* PromptText(PasswordBox::Prompt prompt) {
  return prompt == PasswordBox::Prompt::RecordDamaged ? kDamagedPrompt : kPrompt;
}

}  // namespace

INT_PTR CALLBACK PasswordDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* box = reinterpret_cast<PasswordBox*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      box = reinterpret_cast<PasswordBox*>(lParam);
      box->dialog_ = dialog;
      SetDlgItemTextW(dialog, kPromptId, PromptText(box->prompt_));
      SetTimer(dialog, kIdleTimer, box->idle_, nullptr);
      if (!TakeKeyboard(dialog, GetDlgItem(dialog, kEditId))) {
        SetDlgItemTextW(dialog, kPromptId, kNoKeyboardPrompt);
        FLASHWINFO flash{sizeof flash, dialog, FLASHW_ALL | FLASHW_TIMERNOFG, 0, 0};
        FlashWindowEx(&flash);
      }
      return FALSE;  // the focus is set
    case WM_ACTIVATE:
      // Once the owner has clicked it, the box has the keyboard.
      if (box && LOWORD(wParam) != WA_INACTIVE && GetForegroundWindow() == dialog)
        SetDlgItemTextW(dialog, kPromptId, PromptText(box->prompt_));
      return FALSE;
    case WM_TIMER:
      // A minute without a key: the lines waiting meanwhile must not wait on.
      if (wParam == kIdleTimer) PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    case WM_COMMAND: {
      if (!box) return FALSE;
      std::wstring* answer = box->answer_;
      if (LOWORD(wParam) == kEditId && HIWORD(wParam) == EN_CHANGE) {
        SetTimer(dialog, kIdleTimer, box->idle_, nullptr);
        return TRUE;
      }
      if (LOWORD(wParam) == IDOK) {
        // Read straight into the answer: a moved temporary would leave the
        // characters of a short password behind in its own buffer.
        HWND edit = GetDlgItem(dialog, kEditId);
        const int length = GetWindowTextLengthW(edit);
        answer->assign(static_cast<size_t>(length) + 1, L'\0');
        const int read = GetWindowTextW(edit, answer->data(), length + 1);
        answer->resize(static_cast<size_t>(read < 0 ? 0 : read));
        ClearTypedText(edit);
        KillTimer(dialog, kIdleTimer);
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        ClearTypedText(GetDlgItem(dialog, kEditId));
        KillTimer(dialog, kIdleTimer);
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}

void PasswordBox::Cancel() {
  if (dialog_) PostMessageW(dialog_, WM_COMMAND, IDCANCEL, 0);
}

std::string PasswordBox::Ask(Prompt prompt) {
  // Two lines for the prompt.
  DialogTemplate box(kTitle, 200, 72, 4);
  box.Item(SS_LEFT, 7, 7, 186, 20, kPromptId, 0x0082, kPrompt);
  box.Item(ES_PASSWORD | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 30, 186, 13, kEditId,
           0x0081, L"");
  box.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 89, 51, 50, 14, IDOK, 0x0080, L"OK");
  box.Item(BS_PUSHBUTTON | WS_TABSTOP, 143, 51, 50, 14, IDCANCEL, 0x0080, L"Cancel");
  std::wstring answer;
  answer_ = &answer;
  prompt_ = prompt;
  INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), box.get(), nullptr,
                                           PasswordDialogProc, reinterpret_cast<LPARAM>(this));
  dialog_ = nullptr;
  answer_ = nullptr;
  // One named result, returned from one place, so that it is built where
  // the caller wipes it rather than moved there.
  std::string typed;
  if (result == IDOK) SecretWideToUtf8(answer, typed);
  WipeSecret(answer);
  return typed;
}

}  // namespace vornic
