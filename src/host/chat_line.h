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
  std::string sender{};   // as the transcript shows it
  std::string text{};
  double readAt = 0;      // the monotonic clock when the scanner read it
  // Read in one go with lines said at their own pace, not at the pace they
  // show: the first read after the client had not answered (lines that piled
  // up meanwhile), the first read of a room opened after the start (what it
  // held by then), or the first read of a room that came back to the front
  // (what was said while another room was there).
  bool burst = false;
  // Whose text it may be (docs/BEHAVIOUR.md, "Whose line it is"). The
  // client adds one message in one go, so the first line a read finds after
  // the text it had is its sender's own, and so is each line after it under
  // the same name; a line under another name after it may be part of that
  // member's text (a client can show a line break he wrote as a line end),
  // and so may every line of the read after that one.
  bool ownLine = true;
  // The member such a line counts against: the sender of the read's first
  // line, whose text it may be. Empty for a line that is its sender's own.
  std::string madeBy{};
};

// The member a line counts against: its sender, or for a line that may be
// another member's text, that member.
inline const std::string& CountsAgainst(const ChatLine& line) {
  return line.ownLine || line.madeBy.empty() ? line.sender : line.madeBy;
}

}  // namespace vornic
