// Fuzzes the repeat guard's counters against plain references that keep
// every line: the input's first two bytes set the times (2-20) and seconds
// (5-600); then each three bytes are a line: its sender (one of 256), its
// key (one of 8) and the seconds since the line before (0-31.875, in
// eighths). RepeatCounter must say "repeats" exactly when the sender said
// that key `times` times within `seconds` since his last catch; PasteCounter
// must say "look" exactly when three members or more said a key within 12 s
// and one of them is not settled (every member looked at is then settled,
// as the handler does), and name the same members.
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
  std::u32string key;
  double at;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  vornic::RepeatSettings settings;
  settings.on = true;
  settings.times = 2 + data[0] % 19;
  settings.seconds = 5 + (data[1] * 7) % 596;
  vornic::RepeatCounter repeats;
  vornic::PasteCounter pastes;
  std::map<std::string, std::vector<Line>> since;  // each sender's lines since his last catch
  // Per key: each sender's last line and whether he is settled.
  std::map<std::u32string, std::map<std::string, std::pair<double, bool>>> said;
  double now = 0;
  for (std::size_t i = 2; i + 3 <= size; i += 3) {
    const std::string sender = "m" + std::to_string(data[i]);
    const std::u32string key = U"key" + std::u32string(1, U'a' + data[i + 1] % 8);
    now += data[i + 2] / 8.0;

    std::vector<Line>& his = since[sender];
    his.push_back({sender, key, now});
    const auto same = std::count_if(his.begin(), his.end(), [&](const Line& line) {
      return line.key == key && now - line.at <= settings.seconds;
    });
    const bool expected = same >= settings.times;
    if (expected) his.clear();
    if (repeats.Count(sender, key, now, settings) != expected) std::abort();

    auto& members = said[key];
    for (auto member = members.begin(); member != members.end();) {
      member = now - member->second.first > vornic::kPasteSeconds ? members.erase(member)
                                                                   : std::next(member);
    }
    const bool settledBefore = members.count(sender) && members[sender].second;
    members[sender] = {now, settledBefore};
    const bool look = members.size() >= vornic::kPasteMembers &&
                      std::any_of(members.begin(), members.end(),
                                  [](const auto& member) { return !member.second.second; });
    if (pastes.Count(sender, key, now) != look) std::abort();
    if (!look) continue;
    std::vector<std::pair<std::string, bool>> named = pastes.Senders(key);
    std::sort(named.begin(), named.end());
    std::vector<std::pair<std::string, bool>> reference;
    for (const auto& [name, state] : members) reference.emplace_back(name, state.second);
    if (named != reference) std::abort();
    for (auto& [name, state] : members) {
      state.second = true;
      pastes.Settle(key, name);
    }
  }
  return 0;
}
