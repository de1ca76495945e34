#pragma once
// A ChatHost that records every call in one ordered log and answers by the
// real rules: names are completed from a room list by the real ignore's
// rule (RoomListPick), an ignore is Done only for a member whose window
// opens and whose box answers, and a room that was closed takes nothing.
#include <algorithm>
#include <functional>
#include <set>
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
  // Members whose member window never opens, and whose box never changes.
  std::set<std::string> windowNeverOpens, boxStuck;
  // Rooms that are closed: nothing posted there, no ignore walked.
  std::set<WindowHandle> closedRooms;
  std::vector<std::string> log;      // "post:..", "ignore:..", "wait:1", ..
  std::vector<std::string> posted;
  std::vector<WindowHandle> postedTo;  // the room of each post
  // The monotonic clock; a wait moves it by its seconds, an ignore by its
  // pause (and by the member window's limit when that never opens).
  double now = 1000;
  // One-shot hooks: each runs once, on the next such call, then clears.
  std::function<void()> onPost, onWait, onIgnore;

  bool PostChatLine(WindowHandle room, const std::string& text) override {
    if (closedRooms.count(room)) return false;
    log.push_back("post:" + text);
    posted.push_back(text);
    postedTo.push_back(room);
    RunOnce(onPost);
    return true;
  }
  std::string OwnerScreenName() override { return owner; }
  void EnterPrivateRoom(const std::string& room) override {
    log.push_back("enter:" + room);
  }
  void WaitSeconds(int seconds) override {
    log.push_back("wait:" + std::to_string(seconds));
    now += seconds;
    RunOnce(onWait);
  }
  IgnoreOutcome IgnoreRoomMember(WindowHandle room, std::string& name,
                                 NameMatch match) override {
    return Work(room, "ignore:", name, match);
  }
  IgnoreOutcome UnignoreRoomMember(WindowHandle room, std::string& name,
                                   NameMatch match) override {
    return Work(room, "unignore:", name, match);
  }
  double MonotonicSeconds() override { return now; }
  std::vector<std::string> RoomMemberNames(WindowHandle room) override {
    if (closedRooms.count(room)) return {};
    log.push_back("members");
    return members;
  }
  // What the owner's input box was seen holding, by room, as the box watch
  // notes it: only commands (text starting with "!"), each vouching for one
  // line. (The real watch also takes a sighting that lacks the line's last
  // character; its own tests cover that.)
  std::vector<std::pair<WindowHandle, std::string>> typed;
  bool TypedByOwner(WindowHandle room, const std::string& text, double) override {
    const auto seen = std::find(typed.begin(), typed.end(), std::make_pair(room, text));
    if (seen == typed.end()) return false;
    typed.erase(seen);
    return true;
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
  IgnoreOutcome Work(WindowHandle room, const std::string& what, std::string& name,
                     NameMatch match) {
    if (closedRooms.count(room)) return IgnoreOutcome::RoomGone;
    log.push_back(what + name);
    RunOnce(onIgnore);
    RoomListPick pick(name, match);
    const std::string ownerOrNA = owner.empty() ? "N/A" : owner;
    for (const std::string& member : members) {
      if (pick.Offer(member, ownerOrNA)) break;
    }
    name = pick.HandBack();
    now += 0.3;
    if (!pick.taken()) return IgnoreOutcome::NoEntry;
    if (windowNeverOpens.count(name)) {
      now += kMemberWindowWaitSeconds;
      return IgnoreOutcome::NoMemberWindow;
    }
    return boxStuck.count(name) ? IgnoreOutcome::BoxUnchanged : IgnoreOutcome::Done;
  }
};

}  // namespace vornic::testing
