// Fuzzes the repeat guard's counters against plain references that keep
// every line: the input's first two bytes set the times (2-20) and seconds
// (5-600); then each three bytes are a line: its sender (one of 256), its
// key (one of 8, and whether the line is long enough for a paste) and the
// seconds since the line before (0-31.875, in eighths). RepeatCounter must
// say "repeats" exactly when the sender said that key `times` times within
// `seconds` since his last repeat of it, and "pasted" exactly when a long
// line's key was said by three members or more within 12 s, one of them
// not settled (every member looked at is then settled, as the handler
// does), naming the same members in the same order; a line of a key already
// said in the same read (no time between them) counts for nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "commands/repeat_guard.h"

namespace {

struct Line {
  std::string sender;
  std::uint64_t key;
  double at;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  vornic::RepeatSettings settings;
  settings.on = true;
  settings.times = 2 + data[0] % 19;
  settings.seconds = 5 + (data[1] * 7) % 596;
  vornic::RepeatCounter counter;
  std::vector<Line> lines;  // every line, for good
  // The lines each repeat catch used up, by sender and key: those up to
  // this index count no more toward a repeat.
  std::map<std::pair<std::string, std::uint64_t>, std::size_t> usedUpTo;
  // Who was settled for each key's paste, and the time of the line he was
  // settled after (a member quiet past the window starts afresh).
  std::map<std::pair<std::uint64_t, std::string>, bool> settled;
  double now = 0;
  for (std::size_t i = 2; i + 3 <= size; i += 3) {
    const std::string sender = "m" + std::to_string(data[i]);
    const std::uint64_t key = data[i + 1] % 8;
    const bool longLine = data[i + 1] & 8;
    now += data[i + 2] / 8.0;
    // A sender's settling lasts while he has a line of the key within the
    // window that the counter keeps: the larger of S and the paste's 12 s.
    const double window = std::max<double>(settings.seconds, vornic::kPasteSeconds);
    // A line of a key already said in the same read counts for nothing.
    if (std::any_of(lines.begin(), lines.end(),
                    [&](const Line& line) { return line.key == key && line.at == now; })) {
      const auto counted = counter.Count(sender, key, longLine, now, settings);
      if (counted.repeated || counted.pasted) std::abort();
      continue;
    }
    const bool stillThere = std::any_of(lines.begin(), lines.end(), [&](const Line& line) {
      return line.sender == sender && line.key == key && now - line.at <= window;
    });
    if (!stillThere) settled.erase({key, sender});
    lines.push_back({sender, key, now});

    const auto used = usedUpTo.find({sender, key});
    std::ptrdiff_t same = 0;
    for (std::size_t k = used == usedUpTo.end() ? 0 : used->second + 1; k < lines.size(); ++k) {
      const Line& line = lines[k];
      same += line.sender == sender && line.key == key && now - line.at <= settings.seconds;
    }
    const bool repeated = same >= settings.times;
    if (repeated) usedUpTo[{sender, key}] = lines.size() - 1;

    std::vector<std::pair<std::string, bool>> senders;
    for (const Line& line : lines) {
      if (line.key != key || now - line.at > vornic::kPasteSeconds) continue;
      if (std::none_of(senders.begin(), senders.end(),
                       [&](const auto& one) { return one.first == line.sender; })) {
        senders.emplace_back(line.sender, settled.count({key, line.sender}) > 0);
      }
    }
    const bool pasted = longLine && senders.size() >= vornic::kPasteMembers &&
                        std::any_of(senders.begin(), senders.end(),
                                    [](const auto& one) { return !one.second; });

    const auto counted = counter.Count(sender, key, longLine, now, settings);
    if (counted.repeated != repeated || counted.pasted != pasted) std::abort();
    if (!pasted) continue;
    if (counter.Senders(key, now) != senders) std::abort();
    for (const auto& [name, was] : senders) {
      settled[{key, name}] = true;
      counter.Settle(key, name);
    }
  }
  return 0;
}
