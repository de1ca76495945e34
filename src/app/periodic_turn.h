#pragma once
// The turn the program's timer asks for every few seconds, whoever speaks:
// the list files looked at for the owner's edits by hand, and the ends that
// fell due. It is queued only when none is waiting: while a turn lasts (a
// password box left open for an hour, say), the timer keeps coming, and one
// turn left behind it does all that a turn for every 5 s of it would have
// done.
#include <functional>

#include "app/turn_queue.h"

namespace vornic {

class PeriodicTurn {
 public:
  // `turns` must outlive this; `job` runs as the turn, every `seconds`
  // from `start` on (the monotonic clock).
  PeriodicTurn(TurnQueue& turns, double seconds, double start, std::function<void()> job);

  // The timer: queues the job when `seconds` have passed since it last ran
  // (on the monotonic clock `now`) and none is waiting.
  void Tick(double now);

 private:
  TurnQueue& turns_;
  double seconds_;
  std::function<void()> job_;
  double last_;  // when the job last ran, as the timer last told
  double now_;   // the timer's last time
  bool waiting_ = false;
};

}  // namespace vornic
