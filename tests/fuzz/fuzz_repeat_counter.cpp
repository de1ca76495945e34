// Fuzzes the repeat guard's counters against plain references that keep
// every line: the input's first two bytes set the times (2-20) and seconds
// (5-600); then each four bytes are a line: the name it shows (one of 256),
// its key (one of 8), whether it is long enough for a paste and whether it
// is its sender's own line, the member it counts against when it is not
// (one of 256), and the seconds since the line before (0-31.875, in
// eighths). RepeatCounter must say "repeats" exactly when the line's writer
// (its sender, or the member it counts against) has that key `times` times
// within `seconds` since his last repeat of it, and "pasted" exactly when a
// long line's key was shown under three names or more within 12 s, one of
// them said in a line of his own and not settled (every such member looked
// at is then settled, as the handler does), naming the same members in the
// same order, each with whether he said it in a line of his own. A line
// may be too short to count (it is then only noted); a line counts toward
// a repeat only while no newcomer's first line of another key came after
// it (a greeting said to each newcomer counts once).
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
  std::string shown;
  std::string author;
  bool own;
  std::uint64_t key;
  double at;
  bool first;  // a newcomer's first line
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  vornic::RepeatSettings settings;
  settings.mode = vornic::GuardMode::On;
  settings.times = 2 + data[0] % 19;
  settings.seconds = 5 + (data[1] * 7) % 596;
  vornic::RepeatCounter counter;
  std::vector<Line> lines;  // every line, for good
  // The lines each repeat catch used up, by writer and key: those up to
  // this index count no more toward a repeat.
  std::map<std::pair<std::string, std::uint64_t>, std::size_t> usedUpTo;
  // Who was settled for each key's paste (a member quiet past the window
  // starts afresh).
  std::map<std::pair<std::uint64_t, std::string>, bool> settled;
  std::map<std::string, double> seen;  // each name's last line
  double now = 0;
  for (std::size_t i = 2; i + 4 <= size; i += 4) {
    const std::string shown = "m" + std::to_string(data[i]);
    const bool counts = !(data[i + 1] & 32);
    // A short line's key is none of the counted ones.
    const std::uint64_t key = data[i + 1] % 8 + (counts ? 0 : 8);
    const bool longLine = data[i + 1] & 8;
    const bool own = !(data[i + 1] & 16);
    const std::string author = own ? shown : "m" + std::to_string(data[i + 2]);
    now += data[i + 3] / 8.0;
    const auto last = seen.find(shown);
    const bool first = last == seen.end() || now - last->second > vornic::kForgetSeenSeconds;
    seen[shown] = now;
    if (!counts) {
      lines.push_back({shown, author, own, key, now, first});
      const auto counted = counter.Count({shown, author, own}, key, false, longLine, now, settings);
      if (counted.repeated || counted.pasted) std::abort();
      continue;
    }
    // A name's settling lasts while it shows a line of the key within the
    // window that the counter keeps: the larger of S and the paste's 12 s.
    const double window = std::max<double>(settings.seconds, vornic::kPasteSeconds);
    const bool stillThere = std::any_of(lines.begin(), lines.end(), [&](const Line& line) {
      return line.shown == shown && line.key == key && now - line.at <= window;
    });
    if (!stillThere) settled.erase({key, shown});
    lines.push_back({shown, author, own, key, now, first});

    const auto used = usedUpTo.find({author, key});
    std::ptrdiff_t same = 0;
    for (std::size_t k = used == usedUpTo.end() ? 0 : used->second + 1; k < lines.size(); ++k) {
      const Line& line = lines[k];
      const bool greeted = std::any_of(lines.begin() + static_cast<std::ptrdiff_t>(k) + 1,
                                       lines.end(), [&](const Line& later) {
                                         return later.first && later.key != key;
                                       });
      same += line.author == author && line.key == key && now - line.at <= settings.seconds &&
              !greeted;
    }
    const bool repeated = same >= settings.times;
    if (repeated) usedUpTo[{author, key}] = lines.size() - 1;

    std::vector<vornic::RepeatCounter::Sender> senders;
    for (const Line& line : lines) {
      if (line.key != key || now - line.at > vornic::kPasteSeconds) continue;
      const auto his = std::find_if(senders.begin(), senders.end(),
                                    [&](const auto& one) { return one.name == line.shown; });
      if (his == senders.end()) {
        senders.push_back({line.shown, settled.count({key, line.shown}) > 0, line.own});
      } else {
        his->ownLine = his->ownLine || line.own;
      }
    }
    const bool pasted = longLine && senders.size() >= vornic::kPasteMembers &&
                        std::any_of(senders.begin(), senders.end(),
                                    [](const auto& one) { return one.ownLine && !one.settled; });

    const auto counted = counter.Count({shown, author, own}, key, true, longLine, now, settings);
    if (counted.repeated != repeated || counted.pasted != pasted) std::abort();
    if (!pasted) continue;
    const auto actual = counter.Senders(key, now);
    if (actual.size() != senders.size()) std::abort();
    for (std::size_t k = 0; k < senders.size(); ++k) {
      if (actual[k].name != senders[k].name || actual[k].settled != senders[k].settled ||
          actual[k].ownLine != senders[k].ownLine)
        std::abort();
    }
    for (const auto& sender : senders) {
      if (!sender.ownLine) continue;
      settled[{key, sender.name}] = true;
      counter.Settle(key, sender.name);
    }
  }
  return 0;
}
