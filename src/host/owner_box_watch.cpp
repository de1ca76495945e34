#include "host/owner_box_watch.h"

#include <algorithm>
#include <iterator>

#include "host/aol_classes.h"
#include "state/text.h"

namespace vornic {
namespace {

// `text` without its last character (code point).
std::string_view AllButLast(std::string_view text) {
  std::size_t end = text.size();
  if (end == 0) return text;
  --end;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace

OwnerBoxWatch::OwnWrite::OwnWrite(OwnerBoxWatch& watch) : watch_(watch) {
  const std::lock_guard<std::mutex> locked(watch_.lock_);
  ++watch_.writing_;
  ++watch_.writes_;
}

OwnerBoxWatch::OwnWrite::~OwnWrite() {
  const std::lock_guard<std::mutex> locked(watch_.lock_);
  --watch_.writing_;
  ++watch_.writes_;
}

bool OwnerBoxWatch::Look() {
  std::uint64_t writesBefore = 0;
  bool writingBefore = false;
  {
    const std::lock_guard<std::mutex> locked(lock_);
    writesBefore = writes_;
    writingBefore = writing_ > 0;
  }
  const WindowHandle room = frontRoom_.Room();
  const bool moved = room != room_;
  if (moved) {
    room_ = room;
    input_ = room == 0 ? 0 : windows_.FindChildWindow(room, frontRoom_.transcript(), aol::kRichText);
  }
  // Taken before the read: the box held its text no earlier than this, and
  // so before the line its Enter sent was read.
  const double now = windows_.MonotonicSeconds();
  const std::optional<std::string> held =
      input_ == 0 ? std::nullopt : windows_.ReadControlText(input_);
  if (input_ != 0 && !held) {
    // Gone with its room, or a client that does not answer: find it afresh.
    frontRoom_.Forget();
    room_ = input_ = 0;
  }
  const std::lock_guard<std::mutex> locked(lock_);
  lookedRoom_ = room_;
  lookedInput_ = input_;
  // A read that overlapped a write of Vornic's may have found its notice, an
  // emptied box or the owner's draft put back: none of it is his typing.
  if (writingBefore || writing_ > 0 || writes_ != writesBefore) return typing_;
  // Another room in front: the typing in the box left behind is judged
  // when its line comes (TakeSighting), by what that box holds then.
  if (moved) typing_ = false;
  // A box that could not be read says nothing of what he did.
  if (held) Note(room, *held, now);
  return typing_;
}

void OwnerBoxWatch::SawTyped(WindowHandle input, const std::string& text) {
  const double now = windows_.MonotonicSeconds();
  const std::lock_guard<std::mutex> locked(lock_);
  if (input != 0 && input == lookedInput_) Note(lookedRoom_, text, now);
}

void OwnerBoxWatch::Note(WindowHandle room, const std::string& held, double now) {
  const bool command = held.starts_with('!');
  if (typing_ && !(command && held.starts_with(sightings_.back().text))) {
    // Sent, cut short, cleared or typed over: the box let go of the text.
    sightings_.back().goneAt = now;
    typing_ = false;
  }
  if (!command) return;
  if (!typing_) {
    sightings_.push_back({room, {}, now, std::nullopt});
    if (sightings_.size() > kMostSightings) sightings_.pop_front();
    typing_ = true;
  }
  sightings_.back().text = held;
  sightings_.back().seen = now;
}

bool OwnerBoxWatch::TakeSighting(WindowHandle room, std::string_view text, double readAt,
                                 const std::optional<std::string>& heldNow) {
  const std::lock_guard<std::mutex> locked(lock_);
  const auto vouches = [&](const Sighting& seen) {
    if (seen.room != room || seen.seen > readAt || seen.text.empty()) return false;
    if (seen.text != text && seen.text != AllButLast(text)) return false;
    if (seen.goneAt) return readAt - *seen.goneAt <= kSoonSeconds;
    // Not seen going: the line may have been read before the next look.
    // While his box still holds the text (keys added or not), he has not
    // sent it, whatever a line under his name says.
    return heldNow && !heldNow->starts_with(seen.text) && readAt - seen.seen <= kSoonSeconds;
  };
  const auto found = std::find_if(sightings_.begin(), sightings_.end(), vouches);
  if (found == sightings_.end()) return false;
  if (std::next(found) == sightings_.end()) typing_ = false;
  // The sighting taken goes, with those before it in that room.
  const auto after = std::remove_if(sightings_.begin(), std::next(found),
                                    [&](const Sighting& seen) { return seen.room == room; });
  sightings_.erase(after, std::next(found));
  return true;
}

}  // namespace vornic
