#include "host/room_list_pick.h"

#include "state/text.h"

namespace vornic {

bool RoomListPick::Offer(const std::string& screenName, const std::string& owner) {
  lastName_ = screenName;
  lastOwner_ = owner;
  taken_ = ContainsIgnoringCase(screenName, wanted_) && !ContainsIgnoringCase(owner, wanted_);
  return taken_;
}

const std::string& RoomListPick::HandBack() const {
  const bool ownersName = !lastName_.empty() && LowerText(lastName_) == LowerText(lastOwner_);
  if (ContainsIgnoringCase(lastName_, wanted_) && !ownersName) return lastName_;
  return wanted_;
}

}  // namespace vornic
