#pragma once
// What the owner's chat input box held, looked at often: the evidence that
// a line under the owner's name came from his keyboard (docs/BEHAVIOUR.md,
// "Commands come from the owner's keyboard"). A member can write a line
// break and the owner's name into his own text, and a client may show that
// as a line of its own; he cannot type into the owner's box.
//
// Each look reads the input box of the front chat room. While it holds a
// command being typed (text that starts with "!"), the text is noted; the
// looks of one command's typing (from its "!" for as long as each look
// finds the text of the last one with keys added) are one sighting, which
// keeps the last text seen. A look that finds anything else (an empty box
// after his Enter, a text cut short, a new paste, the "!" of the next
// command) lets the sighting go: only then may it vouch, for one line
// read soon after (kSoonSeconds). A text still in the box vouches for
// nothing. Vornic's own writes to the box (a notice, the owner's draft put
// back) are announced with OwnWrite, and no look that overlaps one counts.
// Does not pump.
//
// The looks run on a thread of their own (win32/box_watch_thread.h), with a
// WindowSystem of their own, so that a busy user-interface thread (a long
// list load, a notice the client is slow to take) never misses a command
// pasted and sent at once; OwnWrite and TakeSighting are called from the
// user-interface thread. The sightings are the only state the two share,
// behind a lock.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "host/front_room.h"
#include "host/window_system.h"

namespace vornic {

class OwnerBoxWatch {
 public:
  // A sighting vouches for a line read at most this long after the box let
  // go of it: the client shows the owner's line when it comes back to him
  // from the room, within a second or two (docs/BEHAVIOUR.md says why 5).
  static constexpr double kSoonSeconds = 5;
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

  // The owner's box `input` holds `text` just before a key of his that
  // Vornic held is typed again there (the Enter, as a rule): noted as a
  // look that saw it, when `input` is the box the looks follow. Called
  // from the user-interface thread.
  void SawTyped(WindowHandle input, const std::string& text);

  // Held while Vornic writes into an input box: a look that overlaps it in
  // any part sees Vornic's text, or the owner's put back, not his typing.
  class OwnWrite {
   public:
    explicit OwnWrite(OwnerBoxWatch& watch);
    ~OwnWrite();
    OwnWrite(const OwnWrite&) = delete;
    OwnWrite& operator=(const OwnWrite&) = delete;

   private:
    OwnerBoxWatch& watch_;
  };

  // Whether the owner's line `text` in `room`, read at `readAt`, was typed
  // into his box and let go of before it appeared: a sighting there whose
  // text is `text`, or all of it but its last character (typed together
  // with the Enter, between two looks), seen before the line was read. A
  // sighting the looks have not seen go yet is judged by `heldNow`, what
  // that room's box holds now (nothing: it could not be read): while the
  // box still holds the text, the owner has not sent it. The sighting
  // taken, and those older in that room, vouch for no later line.
  bool TakeSighting(WindowHandle room, std::string_view text, double readAt,
                    const std::optional<std::string>& heldNow);

 private:
  struct Sighting {
    WindowHandle room = 0;
    std::string text;
    double seen = 0;  // when it was last seen in the box
    std::optional<double> goneAt;  // when a look first found the box without it
  };

  // What a look found, noted: the typing goes on, is let go of, or begins.
  void Note(WindowHandle room, const std::string& held, double now);

  WindowSystem& windows_;
  FrontRoom frontRoom_;
  WindowHandle room_ = 0;   // the room of the input box known
  WindowHandle input_ = 0;  // its input box
  std::mutex lock_;         // over what follows
  WindowHandle lookedRoom_ = 0;   // room_ and input_ as of the last look
  WindowHandle lookedInput_ = 0;
  bool typing_ = false;     // the newest sighting is still in the box
  int writing_ = 0;         // own writes under way
  std::uint64_t writes_ = 0;  // own writes begun and ended so far, each twice
  std::deque<Sighting> sightings_;  // oldest first
};

}  // namespace vornic
