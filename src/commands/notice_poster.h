#pragma once
// The ChatHost the handler and the start and exit sequences post through:
// it records each posted line with the EchoFilter, then hands every call on
// to the real host unchanged.
#include <string>

#include "commands/chat_host.h"
#include "commands/echo_filter.h"

namespace vornic {

class NoticePoster : public ChatHost {
 public:
  NoticePoster(ChatHost& host, EchoFilter& echoes)
      : host_(host), echoes_(echoes) {}

  void PostChatLine(const std::string& text) override {
    // Recorded first: the echo may be read by a poll nested in a later wait.
    echoes_.Record(text);
    host_.PostChatLine(text);
  }
  std::string OwnerScreenName() override { return host_.OwnerScreenName(); }
  void EnterPrivateRoom(const std::string& room) override {
    host_.EnterPrivateRoom(room);
  }
  void WaitSeconds(int seconds) override { host_.WaitSeconds(seconds); }
  bool IgnoreRoomMember(std::string& name) override {
    return host_.IgnoreRoomMember(name);
  }
  bool UnignoreRoomMember(std::string& name) override {
    return host_.UnignoreRoomMember(name);
  }

 private:
  ChatHost& host_;
  EchoFilter& echoes_;
};

}  // namespace vornic
