#pragma once
// What the handler remembers of recent ignores, by member (ignoring case),
// on the monotonic clock: when each member's ignore was last done, and when
// a member window last failed to open (docs/BEHAVIOUR.md, "One catch per
// ignore").
#include <string>
#include <string_view>
#include <unordered_map>

namespace vornic {

class IgnoreMemory {
 public:
  // How long a member whose window did not open is left alone by catches.
  static constexpr double kNoWindowSeconds = 30;

  void Done(std::string_view name, double at);
  void NoWindow(std::string_view name, double at);

  // Whether the member's ignore was done after the line was read: the line
  // is one of a burst from before he was ignored.
  bool IgnoredSince(std::string_view name, double readAt) const;
  // Seconds since his member window failed to open, when that was less
  // than kNoWindowSeconds ago; negative otherwise.
  double NoWindowAgo(std::string_view name, double now) const;

 private:
  void Note(std::unordered_map<std::string, double>& times, std::string_view name, double at);
  // A line waits its turn for seconds at most, never this long.
  static constexpr double kForgetSeconds = 600;

  std::unordered_map<std::string, double> done_;
  std::unordered_map<std::string, double> noWindow_;
};

}  // namespace vornic
