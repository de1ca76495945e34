// Fuzzes the flood guard's count against a plain reference: a program of
// lines (one of four senders, a step of the read clock) under settings the
// input picks. A line is a flood exactly when, counting the sender's lines
// read since his last flood, `lines` of them lie within `seconds` of it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "commands/flood_guard.h"

namespace {

class Reference {
 public:
  bool Count(const std::string& sender, double readAt, const vornic::FloodSettings& settings) {
    std::vector<double>& times = since_[sender];
    times.push_back(readAt);
    int within = 0;
    for (double at : times) within += readAt - at <= settings.seconds ? 1 : 0;
    if (within < settings.lines) return false;
    times.clear();
    return true;
  }

 private:
  std::map<std::string, std::vector<double>> since_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  vornic::FloodSettings settings;
  settings.mode = vornic::GuardMode::On;
  settings.lines = 2 + data[0] % 9;
  settings.seconds = 1 + data[1] % 20;
  vornic::FloodCounter counter;
  Reference reference;
  double clock = 0;
  for (std::size_t i = 2; i < size; ++i) {
    // Low bits: the sender; high bits: how far the clock moves, in tenths
    // of a second (0 to 6.3 s).
    const std::string sender = "Member" + std::to_string(data[i] & 3);
    clock += (data[i] >> 2) / 10.0;
    if (counter.Count(sender, clock, settings) != reference.Count(sender, clock, settings)) {
      std::abort();
    }
  }
  return 0;
}
