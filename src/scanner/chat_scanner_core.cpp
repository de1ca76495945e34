#include "scanner/chat_scanner_core.h"

namespace vornic {

PollingChatScanner::PollingChatScanner(WindowSystem& windows, ChatLineHandlerFn onLine,
                                       DebugLog debugLog)
    : follower_(windows, std::move(debugLog)), onLine_(std::move(onLine)) {}

void PollingChatScanner::StartScanning() { follower_.Baseline(); }

void PollingChatScanner::Poll() {
  // Every wait pumps events, so each line arriving during one would run a
  // level deeper; a member who keeps talking while an ignore never ends
  // would grow the stack without end. Past the limit the lines are only
  // read (a bounded history cannot push them out then) and wait their turn.
  if (depth_ >= kMaxNesting) {
    follower_.ReadAhead();
    return;
  }
  ++depth_;
  while (auto line = follower_.NextLine()) onLine_(line->sender, line->text);
  --depth_;
}

}  // namespace vornic
