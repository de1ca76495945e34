#include "commands/ignore_memory.h"

#include <iterator>

#include "state/text.h"

namespace vornic {

void IgnoreMemory::Note(std::unordered_map<std::string, double>& times, std::string_view name,
                        double at) {
  std::erase_if(times, [at](const auto& entry) { return at - entry.second > kForgetSeconds; });
  times[LowerText(name)] = at;
}

void IgnoreMemory::Done(std::string_view name, double at) {
  Note(done_, name, at);
  noWindow_.erase(LowerText(name));
}

void IgnoreMemory::NoWindow(std::string_view name, double at) { Note(noWindow_, name, at); }

bool IgnoreMemory::IgnoredSince(std::string_view name, double readAt) const {
  const auto found = done_.find(LowerText(name));
  return found != done_.end() && readAt <= found->second;
}

double IgnoreMemory::NoWindowAgo(std::string_view name, double now) const {
  const auto found = noWindow_.find(LowerText(name));
  if (found == noWindow_.end() || now - found->second >= kNoWindowSeconds) return -1;
  return now - found->second;
}

}  // namespace vornic
