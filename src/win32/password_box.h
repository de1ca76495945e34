#pragma once
// The modal password box: title "Password", prompt "What is the password?",
// a masked input, OK and Cancel. Cancel gives "". While it is open the
// dialog's own loop dispatches the thread's events, so handlers may run
// nested.
#include "commands/chat_host.h"

namespace vornic {

class PasswordBox : public PasswordPrompt {
 public:
  std::string Ask() override;
};

}  // namespace vornic
