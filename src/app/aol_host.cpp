/*
 * Carries the chat-line handler's requests to the functions that drive the client's windows, all
 * on one shared WindowSystem. Most calls only pass on. Posting also remembers the text that went
 * in, reading the owner reports disputes, and TypedByOwner adds the box's present text to what the
 * watch has seen.
 */
#include "app/aol_host.h"

#include "host/aol_classes.h"
#include "host/chat_room.h"
#include "host/keyword.h"
#include "host/member_ignore.h"
#include "host/owner_identity.h"
#include "host/waits.h"

namespace vornic {

AolHost::AolHost(WindowSystem& windows, OwnerBoxWatch& boxWatch,
                 std::function<void(const std::vector<std::string>&)> ownerDisputed)
    : windows_(windows), boxWatch_(boxWatch), ownerDisputed_(std::move(ownerDisputed)) {}

bool AolHost::PostChatLine(WindowHandle room, const std::string& text) {
  // The notice and the owner's draft put back are ours, not his typing.
  const OwnerBoxWatch::OwnWrite ours(boxWatch_);
  const bool posted = vornic::PostChatLine(windows_, room, text, lastPosted_);
  // Kept only after a post that succeeded, so a failed one leaves the earlier text for the next
  // call.
  if (posted) lastPosted_ = text;
  return posted;
}

std::string AolHost::OwnerScreenName() {
  OwnerReading reading = ReadOwner(windows_);
  // Called with an empty list too, so that a listener learns when a dispute is over.
  if (ownerDisputed_) ownerDisputed_(reading.disputes);
  return reading.name;
}

void AolHost::EnterPrivateRoom(const std::string& room) {
  vornic::EnterPrivateRoom(windows_, room);
}

void AolHost::WaitSeconds(int seconds) { vornic::WaitSeconds(windows_, seconds); }

IgnoreOutcome AolHost::IgnoreRoomMember(WindowHandle room, std::string& name, NameMatch match) {
  return vornic::IgnoreRoomMember(windows_, room, name, match);
}

IgnoreOutcome AolHost::UnignoreRoomMember(WindowHandle room, std::string& name,
                                          NameMatch match) {
  return vornic::UnignoreRoomMember(windows_, room, name, match);
}

double AolHost::MonotonicSeconds() { return windows_.MonotonicSeconds(); }

std::vector<std::string> AolHost::RoomMemberNames(WindowHandle room) {
  return vornic::RoomMemberNames(windows_, room);
}

bool AolHost::TypedByOwner(WindowHandle room, const std::string& text, double readAt) {
  // What his box holds now decides a sighting the looks have not seen go.
  const WindowHandle transcript = windows_.FindChildWindow(room, 0, aol::kRichText);
  const WindowHandle input = windows_.FindChildWindow(room, transcript, aol::kRichText);
  // A missing box gives no value rather than an empty text, so the watch can tell the two apart.
  const std::optional<std::string> heldNow =
      input == 0 ? std::nullopt : windows_.ReadControlText(input);
  return boxWatch_.TakeSighting(room, text, readAt, heldNow);
}

}  // namespace vornic
