#include "commands/ignore_memory.h"

#include <iterator>

#include "host/room_list_pick.h"

namespace vornic {
namespace {

// A line waits its turn for seconds at most, never this long: older
// entries go, so that the maps stay small.
constexpr double kForgetSeconds = 600;

template <typename Map, typename AtOf>
void Forget(Map& times, double now, AtOf atOf) {
  std::erase_if(times, [&](const auto& entry) { return now - atOf(entry.second) > kForgetSeconds; });
}

}  // namespace

void IgnoreMemory::Done(std::string_view name, double at) {
  Forget(done_, at, [](double t) { return t; });
  const std::string key = ScreenNameKey(name);
  done_[key] = at;
  failed_.erase(key);
  // A member window opened and its box answered: windows open again.
  windowsStopped_.reset();
}

void IgnoreMemory::Failed(std::string_view name, IgnoreOutcome outcome, bool ofMember,
                          double at) {
  Forget(failed_, at, [](const Failure& f) { return f.at; });
  Forget(told_, at, [](double t) { return t; });
  const std::string why(IgnoreFailure(outcome));
  if (ofMember) failed_[ScreenNameKey(name)] = {at, why};
  if (outcome == IgnoreOutcome::NoMemberWindow || outcome == IgnoreOutcome::BoxUnchanged) {
    windowsStopped_ = Failure{at, "member windows do not answer (" + std::string(name) + ": " +
                                      why + ")"};
  }
}

bool IgnoreMemory::IgnoredSince(std::string_view name, double readAt) const {
  const auto found = done_.find(ScreenNameKey(name));
  return found != done_.end() && readAt <= found->second;
}

std::optional<IgnoreMemory::Hold> IgnoreMemory::HeldCatch(std::string_view name, double now) {
  const std::string key = ScreenNameKey(name);
  const Failure* cause = nullptr;
  if (const auto own = failed_.find(key); own != failed_.end() && now - own->second.at < kHoldSeconds) {
    cause = &own->second;
  } else if (windowsStopped_ && now - windowsStopped_->at < kHoldSeconds) {
    cause = &*windowsStopped_;
  }
  if (cause == nullptr) return std::nullopt;
  const auto [told, first] = told_.try_emplace(key, cause->at);
  const bool toldBefore = !first && told->second == cause->at;
  told->second = cause->at;
  return Hold{cause->why, kHoldSeconds - (now - cause->at), toldBefore};
}

}  // namespace vornic
