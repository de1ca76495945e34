#pragma once
// One chat line as the scanner read it, with where and when: a line is
// handled in the room it was said in, also when another room has come to
// the front by the time its turn comes.
#include <string>

#include "host/window_system.h"

namespace vornic {

// Where startup and exit notices go, and timed actions work: the front room.
inline constexpr WindowHandle kFrontRoom = 0;

struct ChatLine {
  WindowHandle room = 0;  // the chat room window it was read from
  std::string sender;     // as the transcript shows it
  std::string text;
  double readAt = 0;      // the monotonic clock when the scanner read it
  // Read in one go with lines said at their own pace, not at the pace they
  // show: the first read after the client had not answered (lines that piled
  // up meanwhile), the first read of a room opened after the start (what it
  // held by then), or the first read of a room that came back to the front
  // (what was said while another room was there).
  bool burst = false;
};

}  // namespace vornic
