#pragma once
// Every window procedure of the simulator opens an IncomingMessageScope
// first. A message counts as coming from another program when it was sent
// from another thread (InSendMessage) and no procedure of ours is already
// running: InSendMessage stays true for the messages our own handlers send
// to our windows while they answer an outside message, and those are ours.
#include <windows.h>

class IncomingMessageScope {
 public:
  IncomingMessageScope(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  ~IncomingMessageScope();
  IncomingMessageScope(const IncomingMessageScope&) = delete;
  IncomingMessageScope& operator=(const IncomingMessageScope&) = delete;
};
