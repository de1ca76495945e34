#pragma once
// The chat scanner's portable core: a poll reports every new line of the
// front chat room to the sink. Whatever drives the polls (a timer on the
// user-interface thread) lives elsewhere.
#include "host/window_system.h"
#include "scanner/chat_scanner.h"
#include "scanner/transcript_follower.h"

namespace vornic {

class PollingChatScanner : public ChatScanner {
 public:
  // Handlers running inside handlers' waits: deeper than this, a poll only
  // reads lines ahead, and they are handled in order as the stack unwinds.
  static constexpr int kMaxNesting = 4;

  // Both must outlive the scanner.
  PollingChatScanner(WindowSystem& windows, ChatLineSink& sink, DebugLog debugLog = {});

  // Takes every line already in the chat rooms as seen.
  void StartScanning() override;

  // Raises OnChatLine for each new line, in order. A handler may pump events
  // and so run a nested Poll, which goes on with the next line.
  void Poll();

  // How many polls are handing out lines right now, one inside the other.
  int depth() const { return depth_; }

 private:
  TranscriptFollower follower_;
  ChatLineSink& sink_;
  int depth_ = 0;
};

}  // namespace vornic
