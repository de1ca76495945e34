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
  // Both must outlive the scanner.
  PollingChatScanner(WindowSystem& windows, ChatLineSink& sink);

  // Takes every line already in the chat rooms as seen.
  void StartScanning() override;

  // Raises OnChatLine for each new line, in order. A handler may pump events
  // and so run a nested Poll, which goes on with the next line.
  void Poll();

 private:
  TranscriptFollower follower_;
  ChatLineSink& sink_;
};

}  // namespace vornic
