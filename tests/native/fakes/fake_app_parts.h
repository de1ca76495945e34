#pragma once
// Recording fakes of the program's windows and the password box and check.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/chat_host.h"

namespace vornic::testing {

class FakeAppWindows : public AppWindows {
 public:
  std::vector<std::string> calls;
  void ShowCommandsWindow() override { calls.push_back("show"); }
  void HideCommandsWindow() override { calls.push_back("hide"); }
};

class FakePasswordPrompt : public PasswordPrompt {
 public:
  std::string answer;
  int asked = 0;
  std::function<void()> whileOpen;  // one-shot: a nested line
  std::string Ask() override {
    ++asked;
    if (auto run = std::exchange(whileOpen, nullptr)) run();
    return answer;
  }
};

class FakePasswordCheck : public PasswordCheck {
 public:
  std::optional<std::string> password;  // none set by default
  bool IsSet() override { return password.has_value(); }
  bool Matches(const std::string& answer) override {
    return password.has_value() && answer == *password;
  }
};

}  // namespace vornic::testing
