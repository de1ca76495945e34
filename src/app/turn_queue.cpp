#include "app/turn_queue.h"

#include <utility>

namespace vornic {

TurnQueue::TurnQueue(TranscriptFollower& room, std::function<void(const ChatLine&)> handleLine)
    : room_(room), handleLine_(std::move(handleLine)) {}

bool TurnQueue::Poll() {
  if (busy_ || ending()) {
    room_.ReadAhead();
    return false;
  }
  bool any = false;
  while (!ending()) {
    std::optional<ChatLine> line = room_.NextLine();
    if (!line) break;
    any = true;
    // Nothing else is running here, so the line is handled before the next is taken, and an exit
    // asked for meanwhile stops the loop.
    Run([this, said = std::move(*line)] { handleLine_(said); });
  }
  return any;
}

void TurnQueue::Run(Job job) {
  if (ending()) return;
  jobs_.push_back(std::move(job));
  Drain();
}

void TurnQueue::RunLast(Job job) {
  if (ending()) return;
  last_ = std::move(job);
  Drain();
}

void TurnQueue::Drain() {
  if (busy_) return;
  busy_ = true;
  while (!ended_) {
    if (!jobs_.empty()) {
      Job job = std::move(jobs_.front());
      jobs_.pop_front();
      job();
      if (afterTurn_) afterTurn_();
    } else if (last_) {
      ended_ = true;
      Job last = std::move(last_);
      last_ = nullptr;
      last();
    } else {
      break;
    }
  }
  busy_ = false;
}

}  // namespace vornic
