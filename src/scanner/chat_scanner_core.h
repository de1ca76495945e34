#pragma once
// The chat scanner: reports each new complete line of the front chat room's
// transcript, in order, from StartScanning on; lines already there at the
// start are not reported. Whatever drives the polls (a timer on the
// user-interface thread) lives elsewhere.
// Contract: the line handler runs on the user-interface thread; it may pump
// events and so run a further poll nested inside it, which goes on with the
// next line and never repeats one.
#include <functional>
#include <string>

#include "host/window_system.h"
#include "scanner/transcript_follower.h"

namespace vornic {

// Gets the sender and the text of one line; it may replace the sender.
using ChatLineHandlerFn = std::function<void(std::string& sender, std::string& text)>;

class PollingChatScanner {
 public:
  // Handlers running inside handlers' waits: deeper than this, a poll only
  // reads lines ahead, and they are handled in order as the stack unwinds.
  static constexpr int kMaxNesting = 4;

  // `windows` must outlive the scanner.
  PollingChatScanner(WindowSystem& windows, ChatLineHandlerFn onLine, DebugLog debugLog = {});

  // Takes every line already in the chat rooms as seen.
  void StartScanning();

  // Raises OnChatLine for each new line, in order. A handler may pump events
  // and so run a nested Poll, which goes on with the next line.
  void Poll();

  // How many polls are handing out lines right now, one inside the other.
  int depth() const { return depth_; }

 private:
  TranscriptFollower follower_;
  ChatLineHandlerFn onLine_;
  int depth_ = 0;
};

}  // namespace vornic
