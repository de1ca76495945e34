#pragma once
// What the owner's chat input box held, looked at often: the evidence that
// a line under the owner's name came from his keyboard (docs/BEHAVIOUR.md,
// "Commands come from the owner's keyboard"). A member can write a line
// break and the owner's name into his own text, and a client may show that
// as a line of its own; he cannot type into the owner's box.
//
// Each look reads the input box of the front chat room. While it holds a
// command being typed (text that starts with "!"), the text is noted; the
// notes of one command's typing (from its "!" until the box holds no
// command, or a text that neither extends nor shortens it, as a new paste)
// are one sighting, which keeps the last text seen. A sighting
// vouches for one line only. Does not pump.
//
// The looks run on a thread of their own (win32/box_watch_thread.h), with a
// WindowSystem of their own, so that a busy user-interface thread (a long
// list load, a notice the client is slow to take) never misses a command
// pasted and sent at once; TakeSighting is called from the user-interface
// thread. The sightings are the only state the two share, behind a lock.
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>

#include "host/front_room.h"
#include "host/window_system.h"

namespace vornic {

class OwnerBoxWatch {
 public:
  // A command must appear within this long of its last sighting.
  static constexpr double kSightingSeconds = 60;
  static constexpr std::size_t kMostSightings = 32;

  // A room opened in front is the owner's box's room as soon as its controls
  // are there: he may paste a command into it a moment later.
  static constexpr double kRecheckSeconds = 0.1;

  explicit OwnerBoxWatch(WindowSystem& windows)
      : windows_(windows), frontRoom_(windows, kRecheckSeconds) {}

  // Reads the front room's input box once. True while it holds a command
  // being typed: look again soon, to see the owner's last key before his
  // Enter.
  bool Look();

  // Whether the owner's line `text` in `room`, read at `readAt`, was in his
  // box before it appeared: a sighting there whose text is `text`, or all of
  // it but its last character (typed together with the Enter, between two
  // looks). The sighting taken, and those older in that room, vouch for no
  // later line.
  bool TakeSighting(WindowHandle room, std::string_view text, double readAt);

 private:
  struct Sighting {
    WindowHandle room = 0;
    std::string text;
    double at = 0;  // when it was last seen
  };

  WindowSystem& windows_;
  FrontRoom frontRoom_;
  WindowHandle room_ = 0;   // the room of the input box known
  WindowHandle input_ = 0;  // its input box
  std::mutex lock_;         // over what follows
  bool typing_ = false;     // the last look saw a command being typed
  std::deque<Sighting> sightings_;  // oldest first
};

}  // namespace vornic
