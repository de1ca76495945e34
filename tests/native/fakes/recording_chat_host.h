#pragma once
// A ChatHost that records every call in one ordered log, completes names
// from a room list by the real ignore's rule (RoomListPick), and can run a
// nested line inside the calls that dispatch events (and inside a post, to
// test the worst case).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "commands/chat_host.h"
#include "host/room_list_pick.h"

namespace vornic::testing {

class RecordingChatHost : public ChatHost {
 public:
  std::string owner = "Owner";
  // The room list, in its order. A real one holds the owner too: tests of
  // a room the owner sits in list them.
  std::vector<std::string> members;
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
  // As the member ignore does, with the owner read as its lenient reading
  // gives it.
  void Complete(std::string& name) const {
    RoomListPick pick(name);
    const std::string ownerOrNA = owner.empty() ? "N/A" : owner;
    for (const std::string& member : members) {
      if (pick.Offer(member, ownerOrNA)) break;
    }
    name = pick.HandBack();
  }
};

}  // namespace vornic::testing
