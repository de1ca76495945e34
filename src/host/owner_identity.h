#pragma once
// Who is signed on to the AOL client: the screen name in the caption of its
// welcome window, "Welcome, " + name + "!".
#include <string>

#include "host/window_system.h"

namespace vornic {

// The name from the front-most MDI child whose caption starts with
// "Welcome, " (case as written) and holds a "!"; "" when there is none.
// A "Welcome, " caption without "!" is passed over. Does not pump.
std::string OwnerScreenName(WindowSystem& windows);

// The lenient reading (docs/BEHAVIOUR.md says why the ignore uses it):
// the first MDI child whose caption contains
// "Welcome," in any case, its first 200 characters cut from the 10th up to
// the first "!"; "N/A" when that gives no name. Pumps while it searches.
std::string OwnerScreenNameOrNA(WindowSystem& windows);
// The same under an MDI client already found, as the member ignore reads
// the owner for every room-list entry: the caption walk is made afresh each
// time, the window searches that only find the MDI client again are not.
std::string OwnerScreenNameOrNA(WindowSystem& windows, WindowHandle mdi);

}  // namespace vornic
