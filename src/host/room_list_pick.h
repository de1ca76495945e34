#pragma once
// The member ignore's rule for which room list entry it takes and which
// name it hands back (docs/BEHAVIOUR.md, "Who is the owner, and when"),
// applied entry by entry as the names are read. The real ignore and the
// test doubles of the room both run this rule.
#include <string>

namespace vornic {

class RoomListPick {
 public:
  explicit RoomListPick(std::string wanted) : wanted_(std::move(wanted)) {}

  // Offers the next entry's screen name with the owner's name as read for
  // it (the lenient reading, "N/A" when unknown). True when the entry is
  // taken: its name contains the wanted text, ignoring case, and the
  // owner's does not. The walk stops at the entry taken.
  bool Offer(const std::string& screenName, const std::string& owner);

  // The name to hand back: the last name offered (the entry taken, or else
  // the list's last entry) when it contains the wanted text and is not the
  // owner's own name; otherwise the wanted text as it came. A hand-back
  // must never turn a member's name into the owner's: the caller's notices
  // and later catches of the same line would then name, and ignore, the
  // owner.
  const std::string& HandBack() const;

  bool taken() const { return taken_; }
  // The last name offered ("" when none was).
  const std::string& lastName() const { return lastName_; }

 private:
  std::string wanted_;
  std::string lastName_;
  std::string lastOwner_;
  bool taken_ = false;
};

}  // namespace vornic
