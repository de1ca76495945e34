#include "scanner/chat_scanner_core.h"

namespace vornic {

PollingChatScanner::PollingChatScanner(WindowSystem& windows, ChatLineSink& sink)
    : follower_(windows), sink_(sink) {}

void PollingChatScanner::StartScanning() { follower_.Baseline(); }

void PollingChatScanner::Poll() {
  while (auto line = follower_.NextLine()) sink_.OnChatLine(line->sender, line->text);
}

}  // namespace vornic
