#pragma once
// Follows the chat room's transcript (the room's first "RICHCNTL") and hands
// out each new complete line once, in order.
//
// Each read takes the transcript's whole text. A line is complete once its
// break has come; the text after the last break is a line still being
// written and waits. A break is the one the client ends its lines with (CR,
// LF or CR LF), learned from the text itself: the one that ends it, for no
// member's text can come after the client's last break. Any other CR or LF
// is part of a line's text, so that a member's line break cannot start a
// line of its own under another name (docs/BEHAVIOUR.md, "Reading the room"). The follower keeps the complete lines of
// its last read of each room. When the text has changed, it takes the
// smallest shift (lines gone from the top, as a bounded history drops them)
// under which the lines that survive equal the top of the new text, line for
// line, and reports the lines below that overlap. So:
// - no line is ever reported twice, nor out of order;
// - no line is missed that the text can place: a follower that never
//   repeats cannot, from the text alone, report more;
// - where the text cannot decide (no overlap at all, as when more lines
//   arrived than the history holds, or a second overlap, as when the
//   surviving lines repeat with a period no longer than the new lines), it
//   reports the fewest lines the text allows and writes a debug log line
//   saying that lines may have been missed. A text exactly as it was (a full
//   history of identical lines taking one more) is no change at all.
//
// State is kept per chat room window (a small bounded set), so switching
// rooms neither repeats nor loses lines; a room first seen after the
// baseline is read from its first line, and a room whose state was dropped
// to make way for others is read afresh, as at the baseline, so its old
// lines are never reported again. Each line carries its room, the time it
// was read and whether it came in a burst: the first read after the client
// had not answered, a room's first read, or the first read of a room come
// back to the front (see ChatLine). Never pumps events.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/chat_line.h"
#include "host/front_room.h"
#include "host/window_system.h"
#include "scanner/transcript_line.h"

namespace vornic {

using DebugLog = std::function<void(std::string_view)>;

// The break that ends `text` (CR LF, CR or LF), or "" when it ends with no
// break: the client's line end, when the text is a transcript.
std::string_view LineEndOf(std::string_view text);
// The complete lines of a transcript's text, without their breaks, split
// only at `lineEnd`; with no line end known, at every CR, LF and CR LF.
std::vector<std::string> CompleteLines(std::string_view text, std::string_view lineEnd = {});

// How many of `after`'s lines are new after `before`: the lines below the
// largest overlap of a tail of `before` with the head of `after`.
// `ambiguous` is set when the text leaves room for more new lines than
// that (no overlap at all, or a second, shorter overlap).
std::size_t NewLineCount(const std::vector<std::string>& before,
                         const std::vector<std::string>& after, bool& ambiguous);

class TranscriptFollower {
 public:
  static constexpr std::size_t kMaxRooms = 8;
  // Dropped rooms remembered, to be read afresh when they come back.
  static constexpr std::size_t kMaxDroppedRooms = 64;

  // `windows` must outlive the follower; `debugLog` may be empty.
  explicit TranscriptFollower(WindowSystem& windows, DebugLog debugLog = {});

  // Marks every complete line now in every chat room as already seen, and
  // drops lines read ahead.
  void Baseline();

  // The next new line of the front chat room, or nothing: the oldest line
  // read ahead, else the first new line of a fresh read.
  std::optional<ChatLine> NextLine();

  // Reads the front chat room and queues its new lines without handing any
  // out, so that a bounded history cannot push them out while a line is
  // being handled.
  void ReadAhead();

 private:
  struct RoomState {
    WindowHandle room = 0;
    WindowHandle transcript = 0;
    bool read = false;        // a text has been read from this transcript
    bool readAfresh = false;  // its first read reports nothing (state dropped before)
    std::uint64_t stamp = 0;  // of that read
    std::vector<std::string> lines;  // its complete lines
    std::string lineEnd;             // the client's, once learned
    std::uint64_t lastUsed = 0;
  };

  RoomState& StateFor(WindowHandle room, WindowHandle transcript);
  // Reads the transcript; queues the lines that are new when `report`.
  // False when it could not be read.
  bool Read(RoomState& state, bool report);

  WindowSystem& windows_;
  DebugLog debugLog_;
  FrontRoom frontRoom_;
  std::deque<ChatLine> queue_;
  std::vector<RoomState> rooms_;
  // Rooms whose state was dropped, newest last (bounded).
  std::deque<WindowHandle> dropped_;
  std::uint64_t useClock_ = 0;
  bool missedRead_ = false;  // a read failed since the last one that worked
  WindowHandle lastReported_ = 0;  // the room of the last read that reported
};

}  // namespace vornic
