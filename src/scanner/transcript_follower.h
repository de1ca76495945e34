#pragma once
// Follows the chat room's transcript (the room's first "RICHCNTL") and hands
// out each new complete line once, in order.
//
// Lines are read by visual line (EditLineCount, EditLine) from the first one
// not yet read. A visual line ending in CR or LF ends a chat line; one
// without joins the next (a wrapped paragraph). The control's last visual
// line is never read: it is the closing paragraph mark, or a line whose
// break has not come yet (it is read once the break makes it not the last). Where reading left off is checked by
// an anchor, the texts of the last few chat lines read: when the top of the
// transcript is trimmed the anchor is searched for backwards and reading
// goes on after it (or, after the window was resized and the lines wrapped
// anew, below it). When nothing changed a poll costs one EditLineCount and
// one EditLine. Lines can only be told apart by their texts: when the top is
// trimmed as fast as identical lines arrive, the newcomers look like lines
// already read and may be missed.
//
// State is kept per chat room window (a small bounded set), so switching
// rooms neither repeats nor loses lines; a room first seen after the
// baseline is read from its first line. Never pumps events.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "host/window_system.h"
#include "scanner/transcript_line.h"

namespace vornic {

class TranscriptFollower {
 public:
  static constexpr std::size_t kAnchorLines = 3;
  static constexpr std::size_t kMaxRooms = 8;

  explicit TranscriptFollower(WindowSystem& windows);

  // Marks every complete line now in every chat room as already seen, and
  // drops lines read ahead.
  void Baseline();

  // The next new line of the front chat room, or nothing. The follower's
  // state moves past the line before it is returned, and lines read ahead
  // wait in a queue, so a call made while the caller handles a line (nested)
  // goes on with the next one and never repeats one.
  std::optional<TranscriptLine> NextLine();

 private:
  struct RoomState {
    WindowHandle room = 0;
    WindowHandle transcript = 0;
    int nextLine = 0;   // first visual line not yet read
    int lastCount = -1; // line count when last read
    std::string lastVisual;  // visual line nextLine - 1, as read
    std::deque<std::string> anchor;  // last chat lines read, oldest first
    std::uint64_t lastUsed = 0;
  };
  struct LogicalLine {
    std::string text;  // without its line break
    int end = 0;       // index of its last visual line
    std::string endVisual;
  };

  RoomState& StateFor(WindowHandle room, WindowHandle transcript);
  void BaselineRoom(RoomState& state);
  void ReadNewLines(RoomState& state);
  // Where the anchor's newest line stands now, or nothing.
  std::optional<LogicalLine> FindAnchor(const RoomState& state, int count);
  // Reads complete chat lines backwards from visual line `from`, newest
  // first, until `visit` returns true or line 0 was read.
  template <typename Visit>
  void ScanBackward(WindowHandle transcript, int from, Visit visit);
  // Reads and queues the complete chat lines from state.nextLine on.
  void ReadForward(RoomState& state, int count);

  WindowSystem& windows_;
  std::deque<TranscriptLine> queue_;
  std::vector<RoomState> rooms_;
  std::uint64_t useClock_ = 0;
};

}  // namespace vornic
