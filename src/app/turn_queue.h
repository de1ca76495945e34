#pragma once
// One thing at a time (docs/BEHAVIOUR.md, "One line at a time"). A chat
// line's handler, a change made in the Lists window, a timed end and the
// exit each run as one turn, never one inside another. Every wait pumps
// events, so the room's timer, the owner's clicks and the program's timers
// all come while a turn runs: they queue their work here, and it runs in
// order once the current turn is done. The room is still read during a
// turn, so that a bounded history cannot push lines out; its lines wait
// their turn in the follower.
#include <deque>
#include <functional>

#include "host/chat_line.h"
#include "scanner/transcript_follower.h"

namespace vornic {

class TurnQueue {
 public:
  using Job = std::function<void()>;

  // `room` must outlive the queue. `handleLine` handles one line.
  TurnQueue(TranscriptFollower& room, std::function<void(const ChatLine&)> handleLine);

  // The room's timer: reads the front room. While a turn runs it only reads
  // ahead; otherwise each line waiting is handled in a turn of its own, in
  // order. True when a line was handed out.
  bool Poll();

  // Runs `job` as a turn: now when nothing runs, else once the current turn
  // and those queued before it are done.
  void Run(Job job);

  // The last turn (the exit): runs once the current turn and those queued
  // before it are done (a change asked for in the Lists window is stored
  // before the exit); no turn queued after it runs. A second call is
  // ignored.
  void RunLast(Job job);

  // Runs after every turn, once it is done (a window that shows the lists
  // refreshes itself there, whichever turn changed them).
  void AfterEachTurn(std::function<void()> hook) { afterTurn_ = std::move(hook); }

  // Whether a turn is running.
  bool busy() const { return busy_; }
  // Whether the last turn was asked for.
  bool ending() const { return static_cast<bool>(last_) || ended_; }

 private:
  void Drain();

  TranscriptFollower& room_;
  std::function<void(const ChatLine&)> handleLine_;
  std::deque<Job> jobs_;
  Job last_;
  std::function<void()> afterTurn_;
  bool busy_ = false;
  bool ended_ = false;
};

}  // namespace vornic
