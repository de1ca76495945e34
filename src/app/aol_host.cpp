#include "app/aol_host.h"

#include "host/chat_room.h"
#include "host/keyword.h"
#include "host/member_ignore.h"
#include "host/owner_identity.h"
#include "host/waits.h"

namespace vornic {

AolHost::AolHost(WindowSystem& windows) : windows_(windows) {}

void AolHost::PostChatLine(const std::string& text) { vornic::PostChatLine(windows_, text); }

std::string AolHost::OwnerScreenName() { return vornic::OwnerScreenName(windows_); }

void AolHost::EnterPrivateRoom(const std::string& room) {
  vornic::EnterPrivateRoom(windows_, room);
}

void AolHost::WaitSeconds(int seconds) { vornic::WaitSeconds(windows_, seconds); }

bool AolHost::IgnoreRoomMember(std::string& name) {
  return vornic::IgnoreRoomMember(windows_, name);
}

bool AolHost::UnignoreRoomMember(std::string& name) {
  return vornic::UnignoreRoomMember(windows_, name);
}

}  // namespace vornic
