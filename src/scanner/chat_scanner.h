#pragma once
// The chat scanner: reports each new complete line of the chat room's
// transcript, in order, from StartScanning on. Lines already in the
// transcript at the start are not reported.
// Contract: OnChatLine runs on the user-interface thread; a handler may pump
// events and so run a further poll nested inside it, which goes on with the
// next line and never repeats one.
#include <string>

namespace vornic {

class ChatLineSink {
 public:
  virtual ~ChatLineSink() = default;
  // sender and text of one line; the handler may replace the sender.
  virtual void OnChatLine(std::string& sender, std::string& text) = 0;
};

class ChatScanner {
 public:
  virtual ~ChatScanner() = default;
  virtual void StartScanning() = 0;
};

}  // namespace vornic
