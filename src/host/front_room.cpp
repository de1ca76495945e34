#include "host/front_room.h"

#include "host/aol_classes.h"
#include "host/chat_room.h"

namespace vornic {

WindowHandle FrontRoom::Room() {
  const bool fresh = windows_.MonotonicSeconds() - locatedAt_ < recheckSeconds_;
  if (room_ == 0 || !fresh || !StillInFront()) Locate();
  return room_;
}

bool FrontRoom::StillInFront() {
  WindowHandle child = windows_.FindChildWindow(mdi_, 0, aol::kMdiChild);
  for (WindowHandle known : inFront_) {
    if (child != known) return false;
    child = windows_.FindChildWindow(mdi_, child, aol::kMdiChild);
  }
  return child == room_;
}

void FrontRoom::Locate() {
  locatedAt_ = windows_.MonotonicSeconds();
  inFront_.clear();
  room_ = transcript_ = 0;
  mdi_ = FindMdiClient(windows_);
  WindowHandle child = windows_.FindChildWindow(mdi_, 0, aol::kMdiChild);
  while (child != 0) {
    if (HasChatRoomControls(windows_, child)) {
      room_ = child;
      transcript_ = windows_.FindChildWindow(child, 0, aol::kRichText);
      return;
    }
    inFront_.push_back(child);
    child = windows_.FindChildWindow(mdi_, child, aol::kMdiChild);
  }
  inFront_.clear();
}

}  // namespace vornic
