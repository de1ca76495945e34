#include "host/room_list_pick.h"

#include "state/text.h"

namespace vornic {

bool RoomListPick::Offer(const std::string& screenName, const std::string& owner) {
  const bool matches = match_ == NameMatch::Exact
                           ? !screenName.empty() && LowerText(screenName) == LowerText(wanted_)
                           : ContainsIgnoringCase(screenName, wanted_);
  taken_ = matches && !ContainsIgnoringCase(owner, wanted_);
  if (taken_) takenName_ = screenName;
  return taken_;
}

}  // namespace vornic
