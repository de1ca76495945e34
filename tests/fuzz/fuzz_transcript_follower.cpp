// Fuzzes the transcript follower over the
// in-memory window system, with the repeated lines real rooms are full of.
// The input is a program of steps: a line arrives (one of five texts, two
// with a member's line break inside) in a
// history bounded to a size the input picks, a poll, or lines cut from the
// top. At every poll the lines reported must be the last ones of the lines
// that truly arrived since the last poll (so never a repeat, never out of
// order), and never fewer than a plain reference follower reports: keep
// the last complete lines, take the smallest shift under which the lines
// that survive equal the top of the new ones, report what lies below.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fake_window_system.h"
#include "scanner/transcript_follower.h"

namespace {

using namespace vornic;
using namespace vornic::testing;

// The client ends each line with CR LF, as the simulator's rich edit does;
// a member's lone CR or LF stays inside his line, and must never split it.
const char* const kTexts[] = {"Bob:\tlol", "Ann:\thi", "Bob:\thi", "Eve:\thi\rBob:\tlol",
                              "Eve:\tlol\nAnn:\thi"};
constexpr int kTextCount = 5;

struct Sink {
  std::vector<std::string> lines;
  void Take(TranscriptFollower& follower) {
    while (auto line = follower.NextLine()) lines.push_back(line->sender + ":\t" + line->text);
  }
};

// The rule, written out plainly.
class ReferenceFollower {
 public:
  explicit ReferenceFollower(std::vector<std::string> seen) : last_(std::move(seen)) {}
  std::size_t Read(const std::vector<std::string>& now) {
    const std::size_t m = last_.size();
    std::size_t shift = 0;
    for (; shift < m; ++shift) {
      const std::size_t overlap = m - shift;
      if (overlap > now.size()) continue;
      bool same = true;
      for (std::size_t i = 0; i < overlap && same; ++i) same = last_[shift + i] == now[i];
      if (same) break;
    }
    last_ = now;
    return now.size() - (m - shift);
  }

 private:
  std::vector<std::string> last_;
};

class Steps {
 public:
  Steps(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Done() const { return at_ >= size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

std::vector<std::string> Lines(FakeWindowSystem& fake, WindowHandle transcript) {
  return CompleteLines(fake.Window(transcript).editText, "\r\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Steps steps(data, size);
  const int history = 1 + steps.Byte() % 24;
  FakeWindowSystem fake;
  fake.lineEnd = "\r\n";
  const AolWindows aol = BuildAol(fake);
  const ChatRoomWindows room = AddChatRoom(fake, aol);
  for (std::uint8_t i = steps.Byte() % 8; i > 0; --i) {
    AppendBounded(fake, room.transcript, kTexts[steps.Byte() % kTextCount], history);
  }
  Sink sink;
  TranscriptFollower follower(fake);
  follower.Baseline();
  ReferenceFollower reference(Lines(fake, room.transcript));

  std::vector<std::string> arrived;  // since the last poll
  while (!steps.Done()) {
    const std::uint8_t step = steps.Byte();
    switch (step % 4) {
      case 0:
      case 1: {
        const char* text = kTexts[(step >> 2) % kTextCount];
        AppendBounded(fake, room.transcript, text, history);
        arrived.emplace_back(text);
        break;
      }
      case 2: {
        sink.lines.clear();
        sink.Take(follower);
        const std::size_t expected = reference.Read(Lines(fake, room.transcript));
        // The last lines of those that arrived, in order...
        if (sink.lines.size() > arrived.size()) std::abort();
        for (std::size_t i = 0; i < sink.lines.size(); ++i) {
          if (sink.lines[i] != arrived[arrived.size() - sink.lines.size() + i]) std::abort();
        }
        // ...and as many as the text can place.
        if (sink.lines.size() < expected) std::abort();
        arrived.clear();
        break;
      }
      case 3:
        TrimTranscript(fake, room.transcript, 1 + (step >> 2) % 4);
        break;
    }
  }
  return 0;
}
