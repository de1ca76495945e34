#include "scanner/transcript_follower.h"

#include <algorithm>

#include "host/aol_classes.h"
#include "host/chat_room.h"

namespace vornic {
namespace {

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// The control's last visual line never holds a finished chat line: it is
// either the closing paragraph mark a rich edit always ends with, or a line
// still being written. Reading stops before it.
int LastReadableLine(int count) { return count - 2; }

bool EndsWithBreak(const std::string& visual) { return !visual.empty() && IsBreak(visual.back()); }

std::string WithoutBreak(std::string visual) {
  while (!visual.empty() && IsBreak(visual.back())) visual.pop_back();
  return visual;
}

}  // namespace

TranscriptFollower::TranscriptFollower(WindowSystem& windows) : windows_(windows) {}

void TranscriptFollower::Baseline() {
  queue_.clear();
  const WindowHandle mdi = FindMdiClient(windows_);
  WindowHandle child = windows_.FindChildWindow(mdi, 0, aol::kMdiChild);
  while (child != 0) {
    if (HasChatRoomControls(windows_, child)) {
      const WindowHandle transcript = windows_.FindChildWindow(child, 0, aol::kRichText);
      BaselineRoom(StateFor(child, transcript));
    }
    child = windows_.FindChildWindow(mdi, child, aol::kMdiChild);
  }
}

std::optional<TranscriptLine> TranscriptFollower::NextLine() {
  if (queue_.empty()) {
    const WindowHandle room = LocateChatRoom(windows_);
    if (room != 0) {
      const WindowHandle transcript = windows_.FindChildWindow(room, 0, aol::kRichText);
      ReadNewLines(StateFor(room, transcript));
    }
  }
  if (queue_.empty()) return std::nullopt;
  TranscriptLine line = std::move(queue_.front());
  queue_.pop_front();
  return line;
}

TranscriptFollower::RoomState& TranscriptFollower::StateFor(WindowHandle room,
                                                            WindowHandle transcript) {
  ++useClock_;
  auto known = std::find_if(rooms_.begin(), rooms_.end(),
                            [&](const RoomState& state) { return state.room == room; });
  if (known == rooms_.end()) {
    if (rooms_.size() >= kMaxRooms) {
      known = std::min_element(rooms_.begin(), rooms_.end(),
                               [](const RoomState& a, const RoomState& b) {
                                 return a.lastUsed < b.lastUsed;
                               });
    } else {
      known = rooms_.insert(rooms_.end(), RoomState{});
    }
    *known = RoomState{};
    known->room = room;
    known->transcript = transcript;
  } else if (known->transcript != transcript) {
    // The room has a new transcript control: nothing read from it yet.
    *known = RoomState{};
    known->room = room;
    known->transcript = transcript;
  }
  known->lastUsed = useClock_;
  return *known;
}

void TranscriptFollower::BaselineRoom(RoomState& state) {
  const int count = windows_.EditLineCount(state.transcript);
  std::vector<LogicalLine> newest;
  ScanBackward(state.transcript, LastReadableLine(count), [&](LogicalLine line) {
    newest.push_back(std::move(line));
    return newest.size() >= kAnchorLines;
  });
  state.lastCount = count;
  state.anchor.clear();
  if (newest.empty()) {
    state.nextLine = 0;
    state.lastVisual.clear();
    return;
  }
  state.nextLine = newest.front().end + 1;
  state.lastVisual = newest.front().endVisual;
  for (auto line = newest.rbegin(); line != newest.rend(); ++line) {
    state.anchor.push_back(line->text);
  }
}

void TranscriptFollower::ReadNewLines(RoomState& state) {
  const int count = windows_.EditLineCount(state.transcript);
  if (state.nextLine > 0) {
    const bool unchanged = count == state.lastCount && state.nextLine - 1 < count &&
                           windows_.EditLine(state.transcript, state.nextLine - 1) ==
                               state.lastVisual;
    if (unchanged) return;
    if (auto anchorEnd = FindAnchor(state, count)) {
      state.nextLine = anchorEnd->end + 1;
      state.lastVisual = anchorEnd->endVisual;
    } else {
      // Everything read before has been trimmed away (or the control was
      // refilled): every line there now is new.
      state.nextLine = 0;
      state.lastVisual.clear();
      state.anchor.clear();
    }
  }
  state.lastCount = count;
  ReadForward(state, count);
}

std::optional<TranscriptFollower::LogicalLine> TranscriptFollower::FindAnchor(
    const RoomState& state, int count) {
  const std::deque<std::string>& anchor = state.anchor;
  const std::size_t size = anchor.size();
  if (size == 0) return std::nullopt;
  // True when the newest `lines` chat lines of `recent` (newest first), read
  // from its front, equal the anchor's newest `lines`.
  auto matches = [&](const std::deque<LogicalLine>& recent, std::size_t from, std::size_t lines) {
    for (std::size_t j = 0; j < lines; ++j) {
      if (recent[from + j].text != anchor[size - 1 - j]) return false;
    }
    return true;
  };
  const int last = state.nextLine - 1;

  // Where it was, or above it: trimming moves lines up. The first match met
  // going back is the nearest.
  std::deque<LogicalLine> recent;  // newest first, at most `size`
  std::optional<LogicalLine> found;
  ScanBackward(state.transcript, std::min(last, LastReadableLine(count)), [&](LogicalLine line) {
    recent.push_back(std::move(line));
    if (recent.size() > size) recent.pop_front();
    if (recent.size() == size && matches(recent, 0, size)) found = recent.front();
    return found.has_value();
  });
  if (found) return found;

  // Below it: the window was narrowed and the lines wrapped anew. Take the
  // match nearest to where it was.
  if (LastReadableLine(count) > last) {
    std::deque<LogicalLine> below;
    ScanBackward(state.transcript, LastReadableLine(count), [&](LogicalLine line) {
      below.push_back(std::move(line));
      if (below.size() > size) below.pop_front();
      if (below.size() < size) return false;
      // Windows ending at or above where the anchor was are the first
      // scan's business.
      if (below.front().end <= last) return true;
      if (matches(below, 0, size)) found = below.front();
      return false;
    });
    if (found) return found;
  }

  // Trimming cut into the anchor itself: what is left of it stands at the
  // very top of the transcript, as the oldest lines the first scan read.
  for (std::size_t lines = std::min(size - 1, recent.size()); lines >= 1; --lines) {
    if (matches(recent, recent.size() - lines, lines)) return recent[recent.size() - lines];
  }
  return std::nullopt;
}

template <typename Visit>
void TranscriptFollower::ScanBackward(WindowHandle transcript, int from, Visit visit) {
  LogicalLine current;
  bool inLine = false;  // a line with a break was met above
  for (int index = from; index >= 0; --index) {
    std::string visual = windows_.EditLine(transcript, index);
    if (EndsWithBreak(visual)) {
      if (inLine && visit(std::move(current))) return;
      current = LogicalLine{WithoutBreak(visual), index, std::move(visual)};
      inLine = true;
    } else if (inLine) {
      current.text.insert(0, visual);
    }
  }
  if (inLine) visit(std::move(current));
}

void TranscriptFollower::ReadForward(RoomState& state, int count) {
  std::string paragraph;
  // The last visual line is never complete: it is the line still being
  // written, or only the rich edit's closing paragraph mark, which also
  // reads as a line break.
  for (int index = state.nextLine; index <= LastReadableLine(count); ++index) {
    std::string visual = windows_.EditLine(state.transcript, index);
    if (!EndsWithBreak(visual)) {
      // Wrapped on to the next visual line, or not finished yet.
      paragraph += visual;
      continue;
    }
    paragraph += WithoutBreak(visual);
    state.nextLine = index + 1;
    state.lastVisual = std::move(visual);
    state.anchor.push_back(paragraph);
    if (state.anchor.size() > kAnchorLines) state.anchor.pop_front();
    if (auto line = ParseTranscriptLine(paragraph)) queue_.push_back(std::move(*line));
    paragraph.clear();
  }
}

}  // namespace vornic
