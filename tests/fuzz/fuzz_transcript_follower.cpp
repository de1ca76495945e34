// Fuzzes the transcript follower through the polling scanner over the
// in-memory window system. The input is a program of steps: append a chat
// line (whole or wrapped over two visual lines), poll, or trim lines from
// the top. Every line's text is unique, and a trim never removes the last
// anchor lines already read, so the scanner must report exactly the lines
// appended, each once, in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fake_window_system.h"
#include "scanner/chat_scanner_core.h"
#include "scanner/transcript_follower.h"

namespace {

using namespace vornic;
using namespace vornic::testing;

struct Sink : ChatLineSink {
  std::vector<std::string> lines;
  void OnChatLine(std::string& sender, std::string& text) override {
    lines.push_back(sender + ":\t" + text);
  }
};

struct Appended {
  std::string line;
  int visualLines;
};

class Steps {
 public:
  Steps(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Done() const { return at_ >= size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  // Up to `max` bytes of text, line ends left out.
  std::string Text(std::size_t max) {
    std::string text;
    const std::size_t length = Byte() % (max + 1);
    for (std::size_t i = 0; i < length && !Done(); ++i) {
      const char c = static_cast<char>(Byte());
      if (c != '\r' && c != '\n' && c != '\0') text.push_back(c);
    }
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FakeWindowSystem fake;
  const AolWindows aol = BuildAol(fake);
  const ChatRoomWindows room = AddChatRoom(fake, aol);
  Sink sink;
  PollingChatScanner scanner(fake, sink);
  scanner.StartScanning();

  std::vector<Appended> appended;  // lines still in the transcript
  std::vector<std::string> expected;
  std::size_t trimmedLines = 0;   // chat lines trimmed away
  Steps steps(data, size);
  int serial = 0;
  while (!steps.Done()) {
    switch (steps.Byte() % 4) {
      case 0: {  // a whole line; the serial keeps every line unique
        const std::string line =
            "S" + steps.Text(8) + ":\t" + steps.Text(40) + " #" + std::to_string(serial++);
        AppendChatLine(fake, room.transcript, line);
        appended.push_back({line, 1});
        expected.push_back(line);
        break;
      }
      case 1: {  // a line wrapped over two visual lines
        const std::string head = "W" + steps.Text(8) + ":\t" + steps.Text(20);
        const std::string tail = steps.Text(20) + " #" + std::to_string(serial++);
        AppendWrapped(fake, room.transcript, {head, tail});
        appended.push_back({head + tail, 2});
        expected.push_back(head + tail);
        break;
      }
      case 2:
        scanner.Poll();
        break;
      case 3: {  // trim read lines, keeping the anchor's lines
        const std::size_t read = sink.lines.size() - trimmedLines;
        const std::size_t keep = TranscriptFollower::kAnchorLines;
        if (read <= keep) break;
        const std::size_t lines = 1 + steps.Byte() % (read - keep);
        int visual = 0;
        for (std::size_t i = 0; i < lines; ++i) visual += appended[i].visualLines;
        TrimTranscript(fake, room.transcript, visual);
        appended.erase(appended.begin(), appended.begin() + static_cast<std::ptrdiff_t>(lines));
        trimmedLines += lines;
        break;
      }
    }
  }
  scanner.Poll();
  if (sink.lines != expected) std::abort();
  return 0;
}
