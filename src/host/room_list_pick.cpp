#include "host/room_list_pick.h"

#include "state/text.h"

namespace vornic {

std::string ScreenNameKey(std::string_view name) { return LowerText(TrimBlanks(name)); }

bool RoomListPick::Offer(const std::string& screenName, const std::string& owner) {
  if (match_ == NameMatch::Exact) {
    const std::string key = ScreenNameKey(screenName);
    taken_ = !key.empty() && key == wantedKey_ && key != ScreenNameKey(owner);
  } else {
    taken_ = ContainsIgnoringCase(screenName, wanted_) && !ContainsIgnoringCase(owner, wanted_);
  }
  if (taken_) takenName_ = screenName;
  return taken_;
}

}  // namespace vornic
