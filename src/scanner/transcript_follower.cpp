#include "scanner/transcript_follower.h"

#include <algorithm>
#include <utility>

#include "host/aol_classes.h"
#include "host/chat_room.h"

namespace vornic {

std::string_view LineEndOf(std::string_view text) {
  if (text.ends_with("\r\n")) return "\r\n";
  if (text.ends_with('\r')) return "\r";
  if (text.ends_with('\n')) return "\n";
  return {};
}

std::vector<std::string> CompleteLines(std::string_view text, std::string_view lineEnd) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end =
        lineEnd.empty() ? text.find_first_of("\r\n", start) : text.find(lineEnd, start);
    // What follows the last break is still being written.
    if (end == std::string_view::npos) break;
    lines.emplace_back(text.substr(start, end - start));
    const bool crLf = text.compare(end, 2, "\r\n") == 0;
    start = end + (lineEnd.empty() ? (crLf ? 2 : 1) : lineEnd.size());
  }
  return lines;
}

std::size_t NewLineCount(const std::vector<std::string>& before,
                         const std::vector<std::string>& after, bool& ambiguous) {
  ambiguous = false;
  const std::size_t n = after.size();
  if (n == 0) return 0;
  // Knuth-Morris-Pratt: border[i] is the longest proper head of after[0..i]
  // that is also its tail. Linear in both texts, so a full history of
  // hundreds of lines costs little.
  std::vector<std::size_t> border(n, 0);
  for (std::size_t i = 1, k = 0; i < n; ++i) {
    while (k > 0 && after[i] != after[k]) k = border[k - 1];
    if (after[i] == after[k]) ++k;
    border[i] = k;
  }
  // The longest tail of `before` that is a head of `after`.
  std::size_t overlap = 0;
  for (const std::string& line : before) {
    if (overlap == n) overlap = border[n - 1];
    while (overlap > 0 && line != after[overlap]) overlap = border[overlap - 1];
    if (line == after[overlap]) ++overlap;
  }
  // Every shorter overlap is a border of this one; any of them, or none,
  // would also fit the text and mean more new lines.
  ambiguous = overlap == 0 ? !before.empty() : border[overlap - 1] > 0;
  return n - overlap;
}

TranscriptFollower::TranscriptFollower(WindowSystem& windows, DebugLog debugLog)
    : windows_(windows), debugLog_(std::move(debugLog)), frontRoom_(windows) {}

void TranscriptFollower::Baseline() {
  queue_.clear();
  const WindowHandle mdi = FindMdiClient(windows_);
  WindowHandle child = windows_.FindChildWindow(mdi, 0, aol::kMdiChild);
  while (child != 0) {
    if (HasChatRoomControls(windows_, child)) {
      const WindowHandle transcript = windows_.FindChildWindow(child, 0, aol::kRichText);
      Read(StateFor(child, transcript), false);
    }
    child = windows_.FindChildWindow(mdi, child, aol::kMdiChild);
  }
}

std::optional<ChatLine> TranscriptFollower::NextLine() {
  if (queue_.empty()) ReadAhead();
  if (queue_.empty()) return std::nullopt;
  ChatLine line = std::move(queue_.front());
  queue_.pop_front();
  return line;
}

void TranscriptFollower::ReadAhead() {
  const WindowHandle room = frontRoom_.Room();
  if (room == 0) return;
  // A transcript that cannot be read may be gone with its room: locate
  // afresh next time.
  if (!Read(StateFor(room, frontRoom_.transcript()), true)) frontRoom_.Forget();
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
      dropped_.push_back(known->room);
      if (dropped_.size() > kMaxDroppedRooms) dropped_.pop_front();
    } else {
      known = rooms_.insert(rooms_.end(), RoomState{});
    }
    *known = RoomState{};
    const auto wasDropped = std::find(dropped_.begin(), dropped_.end(), room);
    if (wasDropped != dropped_.end()) {
      dropped_.erase(wasDropped);
      known->readAfresh = true;
    }
  } else if (known->transcript != transcript) {
    // The room has a new transcript control: nothing read from it yet.
    *known = RoomState{};
  }
  known->room = room;
  known->transcript = transcript;
  known->lastUsed = useClock_;
  return *known;
}

bool TranscriptFollower::Read(RoomState& state, bool report) {
  std::optional<WindowSystem::EditText> now = windows_.ReadEditText(state.transcript);
  if (!now) {
    missedRead_ = true;
    return false;
  }
  const bool afterHang = std::exchange(missedRead_, false);
  // Lines said while another room was in front come all at once now.
  const bool cameBack =
      report && state.read && lastReported_ != 0 && lastReported_ != state.room;
  if (report) lastReported_ = state.room;
  if (state.read && now->stamp == state.stamp) return true;
  // The client's own break ends its text; a break in a member's text
  // never comes after it.
  if (const std::string_view end = LineEndOf(now->text); !end.empty()) state.lineEnd = end;
  std::vector<std::string> lines = CompleteLines(now->text, state.lineEnd);
  if (report && !state.read && state.readAfresh) report = false;
  if (report) {
    const double readAt = windows_.MonotonicSeconds();
    bool ambiguous = false;
    const std::size_t fresh = NewLineCount(state.lines, lines, ambiguous);
    if (ambiguous && debugLog_) {
      debugLog_("chat scanner: the transcript changed more than its text can tell; "
                "lines may have been missed");
    }
    // Whose text each line may be (see ChatLine): the read's first sender
    // wrote every line of it from the first line under another name on.
    const ChatLine* before = nullptr;
    for (std::size_t i = lines.size() - fresh; i < lines.size(); ++i) {
      ChatLine line{.room = state.room,
                    .readAt = readAt,
                    .burst = afterHang || !state.read || cameBack};
      if (auto parsed = ParseTranscriptLine(lines[i])) {
        line.sender = std::move(parsed->sender);
        line.text = std::move(parsed->text);
        if (before) {
          line.ownLine = before->ownLine && before->sender == line.sender;
          if (!line.ownLine) line.madeBy = CountsAgainst(*before);
        }
      } else if (before) {
        // A line of no sender is the rest of the line before it, broken
        // where its writer put a line break.
        line.sender = before->sender;
        line.text = lines[i];
        line.ownLine = before->ownLine;
        line.madeBy = before->madeBy;
      } else {
        continue;  // the client adds a message in one go: no line to join
      }
      queue_.push_back(std::move(line));
      before = &queue_.back();
    }
  }
  state.read = true;
  state.stamp = now->stamp;
  state.lines = std::move(lines);
  return true;
}

}  // namespace vornic
