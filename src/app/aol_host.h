#pragma once
// The chat-line handler's view of the AOL client, driven through its windows.
#include <functional>
#include <string>
#include <vector>

#include "commands/chat_host.h"
#include "host/owner_box_watch.h"
#include "host/window_system.h"

namespace vornic {

class AolHost : public ChatHost {
 public:
  // `windows` and `boxWatch` must outlive the host; the watch's looks are
  // made elsewhere (a thread of their own in the program). `ownerDisputed`
  // hears, each time the owner is read, the captions of welcome windows that
  // name different members (empty when they agree or there is none).
  AolHost(WindowSystem& windows, OwnerBoxWatch& boxWatch,
          std::function<void(const std::vector<std::string>&)> ownerDisputed = {});

  bool PostChatLine(WindowHandle room, const std::string& text) override;
  std::string OwnerScreenName() override;
  void EnterPrivateRoom(const std::string& room) override;
  void WaitSeconds(int seconds) override;
  IgnoreOutcome IgnoreRoomMember(WindowHandle room, std::string& name, NameMatch match) override;
  IgnoreOutcome UnignoreRoomMember(WindowHandle room, std::string& name,
                                   NameMatch match) override;
  double MonotonicSeconds() override;
  std::vector<std::string> RoomMemberNames(WindowHandle room) override;
  bool TypedByOwner(WindowHandle room, const std::string& text, double readAt) override;

 private:
  WindowSystem& windows_;
  OwnerBoxWatch& boxWatch_;
  std::function<void(const std::vector<std::string>&)> ownerDisputed_;
  std::string lastPosted_;  // the text last typed into an input box
};

}  // namespace vornic
