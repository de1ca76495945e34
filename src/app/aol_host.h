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
  // `windows` must outlive the host. `ownerDisputed` hears, each time the
  // owner is read, the captions of welcome windows that name different
  // members (empty when they agree or there is none).
  explicit AolHost(WindowSystem& windows,
                   std::function<void(const std::vector<std::string>&)> ownerDisputed = {});

  bool PostChatLine(WindowHandle room, const std::string& text) override;
  std::string OwnerScreenName() override;
  void EnterPrivateRoom(const std::string& room) override;
  void WaitSeconds(int seconds) override;
  IgnoreOutcome IgnoreRoomMember(WindowHandle room, std::string& name, NameMatch match) override;
  IgnoreOutcome UnignoreRoomMember(WindowHandle room, std::string& name,
                                   NameMatch match) override;
  double MonotonicSeconds() override;
  bool TypedByOwner(WindowHandle room, const std::string& text, double readAt) override;
  // Looks at the owner's input box once (OwnerBoxWatch::Look): true while
  // he types a command. Called by the program's timer.
  bool LookAtOwnersBox() { return boxWatch_.Look(); }

 private:
  WindowSystem& windows_;
  OwnerBoxWatch boxWatch_{windows_};
  std::function<void(const std::vector<std::string>&)> ownerDisputed_;
  std::string lastPosted_;  // the text last typed into an input box
};

}  // namespace vornic
