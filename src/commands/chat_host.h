#pragma once
// What the chat-line handler and the start and exit sequences ask of the
// AOL client. The real one drives the AOL client's windows (app/aol_host.h);
// tests record the calls.
// Contract: nothing throws, and nothing is reported back but what the
// ignore calls say below. WaitSeconds,
// IgnoreRoomMember and UnignoreRoomMember dispatch pending events while they
// wait, so any handler may run nested inside them; the others do not.
#include <string>

namespace vornic {

class ChatHost {
 public:
  virtual ~ChatHost() = default;
  // Types one line into the chat room's input box and sends it.
  virtual void PostChatLine(const std::string& text) = 0;
  // The signed-on owner's screen name; "" when no welcome window is found.
  virtual std::string OwnerScreenName() = 0;
  // Types "aol://2719:2-2-" + room into the keyword box.
  virtual void EnterPrivateRoom(const std::string& room) = 0;
  // Waits about `seconds`, dispatching events.
  virtual void WaitSeconds(int seconds) = 0;
  // Has the AOL client ignore (unignore) the first room member whose screen
  // name contains `name`; `name` may come back as that member's full name.
  // True when a room list entry was taken (whether or not its ignore box
  // then answered); `name` is then that entry's full screen name.
  virtual bool IgnoreRoomMember(std::string& name) = 0;
  virtual bool UnignoreRoomMember(std::string& name) = 0;
};

// The program's own windows, as the handler needs them.
// Contract: ShowCommandsWindow creates the window on first use; both may
// dispatch events of the window being shown or hidden.
class AppWindows {
 public:
  virtual ~AppWindows() = default;
  virtual void ShowCommandsWindow() = 0;
  virtual void HideCommandsWindow() = 0;
};

// The reserved handle's password, kept only as a salted slow hash and asked
// for in a modal box (title "Password", prompt "What is the password?",
// input masked). What is typed never leaves the implementation: it is
// compared there and wiped.
class ReservedHandlePassword {
 public:
  virtual ~ReservedHandlePassword() = default;
  // Whether a password has been set at all.
  virtual bool IsSet() = 0;
  // Opens the box; true when what was typed matches the password (never
  // when none is set, never for a cancelled box). Modal, so it dispatches
  // events (and nested handlers) while open.
  virtual bool AskAndCheck() = 0;
};

}  // namespace vornic
