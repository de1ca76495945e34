#pragma once
// The member ignore's rule for which room list entry it takes and which
// name it hands back (docs/BEHAVIOUR.md, "Naming a member"), applied entry
// by entry as the names are read. The real ignore and the test doubles of
// the room both run this rule.
#include <string>
#include <string_view>

namespace vornic {

// How an entry's screen name must match the wanted name, ignoring case.
enum class NameMatch {
  // The name holds the wanted text: a pick from text the owner typed
  // ("!px bob"). Nobody is taken when the owner's name holds it too.
  Contains,
  // The name is the wanted one (ignoring outer blanks too): a pick that
  // knows the member's exact name (a catch, a lift, an end). Only the
  // owner's own entry is refused.
  Exact,
};

// A screen name as names are compared: lowered, without outer blanks.
std::string ScreenNameKey(std::string_view name);
inline bool SameScreenName(std::string_view a, std::string_view b) {
  return ScreenNameKey(a) == ScreenNameKey(b);
}

class RoomListPick {
 public:
  explicit RoomListPick(std::string wanted, NameMatch match = NameMatch::Contains)
      : wanted_(std::move(wanted)), wantedKey_(ScreenNameKey(wanted_)), match_(match) {}

  // Offers the next entry's screen name with the owner's name as read for
  // it (the lenient reading, "N/A" when unknown). True when the entry is
  // taken by the rule of the match (see NameMatch). The walk stops at the
  // entry taken.
  bool Offer(const std::string& screenName, const std::string& owner);

  bool taken() const { return taken_; }
  // The taken entry's full screen name when one was taken; otherwise the
  // wanted name as it came. Nobody else's name is ever handed back: a
  // member who did not speak must not be named or ignored.
  const std::string& HandBack() const { return taken_ ? takenName_ : wanted_; }

 private:
  std::string wanted_;
  std::string wantedKey_;
  NameMatch match_;
  std::string takenName_;
  bool taken_ = false;
};

}  // namespace vornic
