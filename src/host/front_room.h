#pragma once
// The front chat room (the front-most MDI child with the chat room
// controls, as LocateChatRoom finds it) and its transcript, kept between
// calls and confirmed cheaply: the MDI children from the front are still
// the ones seen last time, the non-chat ones in front of the room known as
// such and the room itself next. Any difference locates the room afresh, so
// another room brought forward, a room closed or a new one opened is
// followed at once. A confirmation costs one window search per MDI child up
// to the room (one when the room is in front). Windows judged to be no chat
// room are judged again every `recheckSeconds` (kRecheckSeconds unless
// given), in case their controls came after them. Does not pump.
#include <vector>

#include "host/window_system.h"

namespace vornic {

class FrontRoom {
 public:
  static constexpr double kRecheckSeconds = 2.0;

  explicit FrontRoom(WindowSystem& windows, double recheckSeconds = kRecheckSeconds)
      : windows_(windows), recheckSeconds_(recheckSeconds) {}

  // The front chat room, or 0.
  WindowHandle Room();
  // Its transcript (first "RICHCNTL"), as of the last Room().
  WindowHandle transcript() const { return transcript_; }
  // Drops what is kept: the next Room() locates afresh.
  void Forget() { room_ = 0; }

 private:
  bool StillInFront();
  void Locate();

  WindowSystem& windows_;
  double recheckSeconds_;
  WindowHandle mdi_ = 0;
  WindowHandle room_ = 0;
  WindowHandle transcript_ = 0;
  std::vector<WindowHandle> inFront_;  // MDI children in front of the room, front first
  double locatedAt_ = 0;
};

}  // namespace vornic
