#pragma once
// Who is signed on to the AOL client: the screen name in the caption of its
// welcome window, "Welcome, " + name + "!" (docs/BEHAVIOUR.md, "Who is the
// owner, and when").
#include <string>
#include <vector>

#include "host/window_system.h"

namespace vornic {

// What the MDI children say about the owner. A window with a chat room's
// controls is never the welcome window, whatever its caption: a member can
// name a room "Welcome, Eve!" and invite the owner. When two windows claim
// to be the welcome window and name different members, nobody is the owner
// until one name remains.
struct OwnerReading {
  std::string name;                   // "" when no window names one, or they disagree
  std::vector<std::string> disputes;  // the captions that disagree; empty when none do
};

// Every MDI child whose caption starts with "Welcome, " (case as written)
// and holds a "!" names the text between them. Does not pump.
OwnerReading ReadOwner(WindowSystem& windows);

// ReadOwner's name: "" when no window names one, or when they disagree.
std::string OwnerScreenName(WindowSystem& windows);

// The lenient reading (docs/BEHAVIOUR.md says why the ignore uses it):
// the first MDI child that is no chat room and whose caption contains
// "Welcome," in any case, its first 200 characters cut from the 10th up to
// the first "!"; "N/A" when that gives no name. Pumps while it searches.
std::string OwnerScreenNameOrNA(WindowSystem& windows);
// The same under an MDI client already found, as the member ignore reads
// the owner for every room-list entry: the caption walk is made afresh each
// time, the window searches that only find the MDI client again are not.
std::string OwnerScreenNameOrNA(WindowSystem& windows, WindowHandle mdi);

}  // namespace vornic
