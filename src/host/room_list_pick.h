#pragma once
// The member ignore's rule for which room list entry it takes and which
// name it hands back (docs/BEHAVIOUR.md, "Naming a member"), applied entry
// by entry as the names are read. The real ignore and the test doubles of
// the room both run this rule.
#include <string>

namespace vornic {

// How an entry's screen name must match the wanted name, ignoring case.
enum class NameMatch {
  Contains,  // the name holds the wanted text (the owner's commands and catches)
  Exact,     // the name is the wanted text (timed ends and the flood guard)
};

class RoomListPick {
 public:
  explicit RoomListPick(std::string wanted, NameMatch match = NameMatch::Contains)
      : wanted_(std::move(wanted)), match_(match) {}

  // Offers the next entry's screen name with the owner's name as read for
  // it (the lenient reading, "N/A" when unknown). True when the entry is
  // taken: its name matches the wanted text and the owner's name does not
  // contain it. The walk stops at the entry taken.
  bool Offer(const std::string& screenName, const std::string& owner);

  bool taken() const { return taken_; }
  // The taken entry's full screen name when one was taken; otherwise the
  // wanted name as it came. Nobody else's name is ever handed back: a
  // member who did not speak must not be named or ignored.
  const std::string& HandBack() const { return taken_ ? takenName_ : wanted_; }

 private:
  std::string wanted_;
  NameMatch match_;
  std::string takenName_;
  bool taken_ = false;
};

}  // namespace vornic
