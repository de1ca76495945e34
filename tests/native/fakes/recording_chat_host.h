#pragma once
// A ChatHost that records every call in one ordered log, completes names
// from a list of room members, and can run a nested line inside the calls
// that dispatch events (and inside a post, to test the worst case).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "commands/chat_host.h"
#include "state/text.h"

namespace vornic::testing {

class RecordingChatHost : public ChatHost {
 public:
  std::string owner = "Owner";
  std::vector<std::string> members;  // screen names in the room
  std::vector<std::string> log;      // "post:..", "ignore:..", "wait:1", ..
  std::vector<std::string> posted;
  // One-shot hooks: each runs once, on the next such call, then clears.
  std::function<void()> onPost, onWait, onIgnore;

  void PostChatLine(const std::string& text) override {
    log.push_back("post:" + text);
    posted.push_back(text);
    RunOnce(onPost);
  }
  std::string OwnerScreenName() override { return owner; }
  void EnterPrivateRoom(const std::string& room) override {
    log.push_back("enter:" + room);
  }
  void WaitSeconds(int seconds) override {
    log.push_back("wait:" + std::to_string(seconds));
    RunOnce(onWait);
  }
  void IgnoreRoomMember(std::string& name) override {
    log.push_back("ignore:" + name);
    RunOnce(onIgnore);
    Complete(name);
  }
  void UnignoreRoomMember(std::string& name) override {
    log.push_back("unignore:" + name);
    RunOnce(onIgnore);
    Complete(name);
  }

  // The log without the posts.
  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    for (const std::string& entry : log) {
      if (entry.rfind("post:", 0) != 0) calls.push_back(entry);
    }
    return calls;
  }

 private:
  static void RunOnce(std::function<void()>& hook) {
    if (auto run = std::exchange(hook, nullptr)) run();
  }
  // As the room list does: the first member whose name holds `name`.
  void Complete(std::string& name) const {
    if (ContainsIgnoringCase(owner, name)) return;
    for (const std::string& member : members) {
      if (ContainsIgnoringCase(member, name)) {
        name = member;
        return;
      }
    }
  }
};

}  // namespace vornic::testing
