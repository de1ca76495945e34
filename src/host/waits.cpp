#include "host/waits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vornic {
namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kHalfDay = 43200.0;
// How much longer than asked the monotonic clock lets a wait run.
constexpr double kMonotonicSlack = 0.5;

}  // namespace

void WaitSeconds(WindowSystem& windows, int seconds) {
  const auto start = static_cast<std::int32_t>(std::nearbyint(windows.TimeOfDay()));
  const double monotonicStart = windows.MonotonicSeconds();
  const double wanted = seconds;
  const double monotonicLimit = wanted + kMonotonicSlack;

  // Seconds still to wait; <= 0 when done.
  auto remaining = [&] {
    double elapsed = windows.TimeOfDay() - start;
    // The time of day restarted at midnight.
    if (elapsed < -kHalfDay) elapsed += kSecondsPerDay;
    const double byMonotonic = monotonicLimit - (windows.MonotonicSeconds() - monotonicStart);
    return std::min(wanted - elapsed, byMonotonic);
  };

  if (remaining() <= 0) return;
  for (;;) {
    windows.PumpEvents();
    const double left = remaining();
    if (left <= 0) break;
    windows.SleepUntilEvent(left);
  }
}

void PauseSeconds(WindowSystem& windows, double seconds) {
  // A deadline rather than an elapsed time: the sleep then lands on it
  // exactly instead of leaving a rounding crumb to wait for.
  const double deadline = windows.MonotonicSeconds() + seconds;
  if (windows.MonotonicSeconds() >= deadline) return;
  for (;;) {
    windows.PumpEvents();
    const double now = windows.MonotonicSeconds();
    if (now >= deadline) break;
    windows.SleepUntilEvent(deadline - now);
  }
}

}  // namespace vornic
