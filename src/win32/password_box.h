#pragma once
// The modal password box: title "Vornic: reserved-handle password", a
// prompt that names Vornic's reserved handle, a masked input, OK and Cancel. Cancel gives "". While it is open the dialog's own loop
// dispatches the thread's events (the room is still read; its lines wait
// their turn). It closes itself as cancelled after a minute without a key,
// so that the room is never unguarded for long. The caller wipes what comes
// back (secret_text.h).
#include <windows.h>

#include <string>

namespace vornic {

class PasswordBox {
 public:
  // How long the box waits for a key before it closes itself as cancelled.
  static constexpr UINT kIdleMilliseconds = 60000;

  explicit PasswordBox(UINT idleMilliseconds = kIdleMilliseconds) : idle_(idleMilliseconds) {}

  enum class Prompt {
    Password,       // the password set for the reserved handle
    RecordDamaged,  // the stored password record is damaged
  };

  std::string Ask(Prompt prompt = Prompt::Password);
  // Closes the box as cancelled, when it is open.
  void Cancel();

 private:
  friend INT_PTR CALLBACK PasswordDialogProc(HWND, UINT, WPARAM, LPARAM);
  UINT idle_;
  HWND dialog_ = nullptr;
  std::wstring* answer_ = nullptr;
  Prompt prompt_ = Prompt::Password;
};

}  // namespace vornic
