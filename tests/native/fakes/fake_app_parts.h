#pragma once
// Recording fakes of the program's windows and the reserved handle's password.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commands/chat_host.h"

namespace vornic::testing {

class FakeAppWindows : public AppWindows {
 public:
  std::vector<std::string> calls;
  std::vector<std::string> unseen;  // commands the bar was told of
  std::string warning;              // what the bar says of them now
  void ShowCommandsWindow() override { calls.push_back("show"); }
  void HideCommandsWindow() override { calls.push_back("hide"); }
  void TellCommandUnseen(const std::string& text) override {
    unseen.push_back(text);
    warning = text;
  }
  void TellCommandRan() override { warning.clear(); }
  std::vector<bool> raids;  // what the bar was told of raid mode, in order
  void TellRaidMode(bool raiding) override { raids.push_back(raiding); }
};

// The password box and the stored password together, as the handler sees
// them: `typed` is what the owner types into the box; `whileOpen` runs
// while it is open (a modal box dispatches events until it closes).
class FakeReservedPassword : public ReservedHandlePassword {
 public:
  std::optional<std::string> stored;  // none set by default
  std::string typed;
  std::function<void()> whileOpen;
  int asked = 0;
  bool IsSet() override { return stored.has_value(); }
  bool AskAndCheck() override {
    ++asked;
    if (whileOpen) whileOpen();
    return stored.has_value() && typed == *stored;
  }
};

}  // namespace vornic::testing
