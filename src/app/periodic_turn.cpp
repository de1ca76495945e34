#include "app/periodic_turn.h"

#include <utility>

namespace vornic {

PeriodicTurn::PeriodicTurn(TurnQueue& turns, double seconds, double start,
                           std::function<void()> job)
    : turns_(turns), seconds_(seconds), job_(std::move(job)), last_(start), now_(start) {}

void PeriodicTurn::Tick(double now) {
  now_ = now;
  if (waiting_ || now - last_ < seconds_) return;
  waiting_ = true;
  turns_.Run([this] {
    waiting_ = false;
    // The next comes `seconds` after this one ran, however long it waited.
    last_ = now_;
    job_();
  });
}

}  // namespace vornic
