#pragma once
// The chat-line handler's view of the AOL client, driven through its windows.
#include "commands/chat_host.h"
#include "host/window_system.h"

namespace vornic {

class AolHost : public ChatHost {
 public:
  // `windows` must outlive the host.
  explicit AolHost(WindowSystem& windows);

  void PostChatLine(const std::string& text) override;
  std::string OwnerScreenName() override;
  void EnterPrivateRoom(const std::string& room) override;
  void WaitSeconds(int seconds) override;
  bool IgnoreRoomMember(std::string& name) override;
  bool UnignoreRoomMember(std::string& name) override;

 private:
  WindowSystem& windows_;
};

}  // namespace vornic
