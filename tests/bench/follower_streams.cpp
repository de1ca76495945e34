// Lines lost by the transcript follower over long streams in a bounded
// history, as real rooms are: 30% of the lines repeat one of a few texts
// ("Bob:\tlol"), the rest are new, and the scanner polls every few lines.
// Also counts lines reported twice or out of order (must be 0). Uses only
// the follower (or an older tree's scanner) and the transcript helpers of the in-memory window system, so
// the same file builds against an older follower for a side-by-side table
// (scripts/measure-follower.sh).
//   follower_streams [STREAMS] [LINES] [POLL_EVERY]
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "fake_window_system.h"
#ifdef VORNIC_OLD_SCANNER
#include "scanner/chat_scanner_core.h"
#else
#include "scanner/transcript_follower.h"
#endif

namespace {

using namespace vornic;
using namespace vornic::testing;

#ifdef VORNIC_OLD_SCANNER
// Trees with the polling scanner (built with -DVORNIC_OLD_SCANNER by
// scripts/measure-follower.sh): it hands lines to a callback, or to a sink
// object in the oldest trees (-DVORNIC_SINK_OBJECT as well).
#ifdef VORNIC_SINK_OBJECT
struct Sink : ChatLineSink {
  std::vector<std::string> lines;
  void OnChatLine(std::string& sender, std::string& text) override {
    lines.push_back(sender + ":\t" + text);
  }
};
#define SINK_ARGUMENT(sink) sink
#else
struct Sink {
  std::vector<std::string> lines;
  void operator()(std::string& sender, std::string& text) { lines.push_back(sender + ":\t" + text); }
};
#define SINK_ARGUMENT(sink) std::ref(sink)
#endif
struct Reader {
  explicit Reader(FakeWindowSystem& fake) : scanner(fake, SINK_ARGUMENT(sink)) {}
  void Start() { scanner.StartScanning(); }
  void Poll() { scanner.Poll(); }
  Sink sink;
  PollingChatScanner scanner;
  std::vector<std::string>& lines = sink.lines;
};
#else
// This tree: the follower, read as the turn queue reads it.
struct Reader {
  explicit Reader(FakeWindowSystem& fake) : follower(fake) {}
  void Start() { follower.Baseline(); }
  void Poll() {
    while (auto line = follower.NextLine()) lines.push_back(line->sender + ":\t" + line->text);
  }
  TranscriptFollower follower;
  std::vector<std::string> lines;
};
#endif

struct Result {
  long lost = 0;
  long wrong = 0;  // repeated or out of order
};

// One stream: returns how many lines were never reported, and how many
// reports do not follow the lines as they came.
Result Stream(unsigned seed, int lines, int pollEvery, int history) {
  std::mt19937 random(seed);
  const char* const repeated[] = {"Bob:\tlol", "Ann:\thi", "Bob:\thi"};
  FakeWindowSystem fake;
  const AolWindows aol = BuildAol(fake);
  const ChatRoomWindows room = AddChatRoom(fake, aol);
  std::vector<std::string> start;
  for (int i = 0; i < history; ++i) start.push_back("Old:\t" + std::to_string(i));
  SetTranscript(fake, room.transcript, start);
  Reader reader(fake);
  reader.Start();

  std::vector<std::string> said;
  int inTranscript = history;
  for (int i = 0; i < lines; ++i) {
    const bool repeat = std::uniform_int_distribution<int>(0, 9)(random) < 3;
    std::string line = repeat ? repeated[random() % 3] : "Cy:\tline " + std::to_string(i);
    AppendChatLine(fake, room.transcript, line);
    said.push_back(line);
    if (++inTranscript > history) {
      TrimTranscript(fake, room.transcript, 1);
      --inTranscript;
    }
    if ((i + 1) % pollEvery == 0) reader.Poll();
  }
  reader.Poll();

  // Match the reports against what was said, in order: a report that has
  // no later match is wrong (a repeat or out of order).
  Result result;
  std::size_t next = 0;
  long matched = 0;
  for (const std::string& reported : reader.lines) {
    std::size_t at = next;
    while (at < said.size() && said[at] != reported) ++at;
    if (at == said.size()) {
      ++result.wrong;
      continue;
    }
    ++matched;
    next = at + 1;
  }
  result.lost = static_cast<long>(said.size()) - matched;
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  const int streams = argc > 1 ? std::atoi(argv[1]) : 10;
  const int lines = argc > 2 ? std::atoi(argv[2]) : 2000;
  const int pollEvery = argc > 3 ? std::atoi(argv[3]) : 5;
  std::printf("history\tlines said\tlost (all streams)\tlost per stream\trepeated or out of order\n");
  for (int history : {6, 20, 100}) {
    Result total;
    for (int s = 0; s < streams; ++s) {
      const Result one = Stream(1000u + static_cast<unsigned>(s), lines, pollEvery, history);
      total.lost += one.lost;
      total.wrong += one.wrong;
    }
    std::printf("%d\t%ld\t%ld\t%.1f\t%ld\n", history, static_cast<long>(streams) * lines, total.lost,
                static_cast<double>(total.lost) / streams, total.wrong);
  }
  return 0;
}
