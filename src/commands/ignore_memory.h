#pragma once
// What the handler remembers of recent ignores, by member (ignoring case and
// outer blanks), on the monotonic clock (docs/BEHAVIOUR.md, "One catch per
// ignore" and "Catches that cannot ignore"): when each member's ignore was
// last done, when an ignore of him last failed, and when member windows
// last stopped opening for anyone.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "host/member_ignore.h"

namespace vornic {

class IgnoreMemory {
 public:
  // How long catches are held after an ignore that did not take effect.
  static constexpr double kHoldSeconds = 30;

  // A catch held back, and why.
  struct Hold {
    std::string why;     // "no entry taken", "member windows do not open (Bob: ...)"
    double left = 0;     // seconds until catches of him walk again
    bool told = false;   // an earlier catch of this hold was held already
  };

  void Done(std::string_view name, double at);
  // An ignore of `name` did not take effect: when `ofMember` (his exact
  // name was wanted), his catches are held. One that waited out a limit (no
  // member window, box unchanged) holds the catches of every member: the
  // next walk would most likely wait the same again.
  void Failed(std::string_view name, IgnoreOutcome outcome, bool ofMember, double at);

  // Whether the member's ignore was done after the line was read: the line
  // is one of a burst from before he was ignored.
  bool IgnoredSince(std::string_view name, double readAt) const;
  // Whether a catch of `name` is held now, and why. Each hold is told once
  // per member: later calls within it come back with `told` set.
  std::optional<Hold> HeldCatch(std::string_view name, double now);

 private:
  struct Failure {
    double at = 0;
    std::string why;
  };
  std::unordered_map<std::string, double> done_;
  std::unordered_map<std::string, Failure> failed_;
  std::optional<Failure> windowsStopped_;
  // For each member, the start of the hold he was last held by.
  std::unordered_map<std::string, double> told_;
};

}  // namespace vornic
