#pragma once
// Whether a message may go to the AOL client now. The client has stretches
// of not answering; a message it does not answer in time marks it as hung,
// and from then on messages fail at once without being sent, so that a hung
// client costs one timeout rather than one per message and Vornic's own
// windows keep answering. A little later the next message is preceded by a
// short probe; once the client answers it, messages go again.
// The Win32 adapter and the in-memory window system both keep one.
namespace vornic {

// How long a message waits for the client's answer.
inline constexpr double kReplyTimeoutSeconds = 0.5;
// How long the probe (WM_NULL) waits.
inline constexpr double kProbeTimeoutSeconds = 0.1;
// How long after a timeout the next probe may go.
inline constexpr double kHungRetrySeconds = 1.0;

class ReplyGate {
 public:
  enum class Go { Send, ProbeFirst, Refuse };

  // `retrySeconds`: how long after a timeout the next probe may go (0: at
  // the next message, for a caller on a thread of its own that may wait).
  explicit ReplyGate(double retrySeconds = kHungRetrySeconds) : retrySeconds_(retrySeconds) {}

  Go Before(double now) const {
    if (!hung_) return Go::Send;
    return now >= retryAt_ ? Go::ProbeFirst : Go::Refuse;
  }
  void Answered() { hung_ = false; }
  void TimedOut(double now) {
    hung_ = true;
    retryAt_ = now + retrySeconds_;
  }

 private:
  double retrySeconds_;
  bool hung_ = false;
  double retryAt_ = 0;
};

}  // namespace vornic
