#pragma once
// What the chat-line handler and the start and exit sequences ask of the
// AOL client. The real one drives the AOL client's windows (app/aol_host.h);
// tests record the calls.
// Contract: nothing throws. WaitSeconds, IgnoreRoomMember and
// UnignoreRoomMember dispatch pending events while they wait (the caller
// keeps other lines from running meanwhile: see app/turn_queue.h); the
// others do not. A room is the chat room window a line was read from, or
// kFrontRoom.
#include <string>
#include <vector>

#include "host/chat_line.h"
#include "host/member_ignore.h"

namespace vornic {

class ChatHost {
 public:
  virtual ~ChatHost() = default;
  // Types one line into the room's input box and sends it, keeping what
  // the owner was typing there. False when that room is not open (any
  // more): nothing was typed.
  virtual bool PostChatLine(WindowHandle room, const std::string& text) = 0;
  // The signed-on owner's screen name; "" when no welcome window names one,
  // or when two disagree.
  virtual std::string OwnerScreenName() = 0;
  // Types "aol://2719:2-2-" + room into the keyword box.
  virtual void EnterPrivateRoom(const std::string& room) = 0;
  // Waits about `seconds`, dispatching events.
  virtual void WaitSeconds(int seconds) = 0;
  // Has the AOL client ignore (unignore) the first member of the room's
  // list whose screen name matches `name`; `name` comes back as that
  // member's full name when an entry was taken. Done only when his ignore
  // box reached its state.
  virtual IgnoreOutcome IgnoreRoomMember(WindowHandle room, std::string& name,
                                         NameMatch match) = 0;
  virtual IgnoreOutcome UnignoreRoomMember(WindowHandle room, std::string& name,
                                           NameMatch match) = 0;
  // The monotonic clock, in seconds: the scanner's ChatLine::readAt runs on it.
  virtual double MonotonicSeconds() = 0;
  // The screen names of the room's list, in its order, read once; none
  // when the room or its list cannot be read. Waits for nothing.
  virtual std::vector<std::string> RoomMemberNames(WindowHandle room) = 0;
  // Whether the owner's line `text` in `room`, read at `readAt`, was seen in
  // his input box there before it appeared (host/owner_box_watch.h): a line
  // a member's text made look like the owner's never was. Each sighting
  // answers true once.
  virtual bool TypedByOwner(WindowHandle room, const std::string& text, double readAt) = 0;
};

// The program's own windows, as the handler needs them.
// Contract: ShowCommandsWindow creates the window on first use; both may
// dispatch events of the window being shown or hidden.
class AppWindows {
 public:
  virtual ~AppWindows() = default;
  virtual void ShowCommandsWindow() = 0;
  virtual void HideCommandsWindow() = 0;
  // A line under the owner's name asked for a command that was never in his
  // input box: the bar tells him, never the room, until a command of his
  // runs (TellCommandRan).
  virtual void TellCommandUnseen(const std::string& text) = 0;
  virtual void TellCommandRan() = 0;
  // Raid mode began (true) or ended: the bar shows it while it lasts.
  virtual void TellRaidMode(bool /*raiding*/) {}
};

// The reserved handle's password, kept only as a salted slow hash and asked
// for in a modal box that names Vornic and the reserved handle (title
// "Vornic: reserved-handle password"), input masked. What is typed never leaves the implementation: it is
// compared there and wiped.
class ReservedHandlePassword {
 public:
  virtual ~ReservedHandlePassword() = default;
  // Whether a password has been set at all.
  virtual bool IsSet() = 0;
  // Opens the box; true when what was typed matches the password (never
  // when none is set, never for a cancelled box). Modal, so it dispatches
  // events while open; it closes itself as cancelled after a minute
  // without a key.
  virtual bool AskAndCheck() = 0;
};

}  // namespace vornic
