#pragma once
// The modal password box: title "Password", prompt "What is the password?",
// a masked input, OK and Cancel. Cancel gives "". While it is open the
// dialog's own loop dispatches the thread's events, so handlers may run
// nested. The caller wipes what comes back (secret_text.h).
#include <string>

namespace vornic {

class PasswordBox {
 public:
  std::string Ask();
};

}  // namespace vornic
