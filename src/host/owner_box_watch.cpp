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

bool OwnerBoxWatch::Look() {
  const WindowHandle room = frontRoom_.Room();
  if (room != room_) {
    room_ = room;
    input_ = room == 0 ? 0 : windows_.FindChildWindow(room, frontRoom_.transcript(), aol::kRichText);
    typing_ = false;
  }
  if (input_ == 0) return false;
  const std::optional<std::string> held = windows_.ReadControlText(input_);
  if (!held) {
    // Gone with its room, or a client that does not answer: find it afresh.
    frontRoom_.Forget();
    room_ = input_ = 0;
    typing_ = false;
    return false;
  }
  const bool command = held->starts_with('!');
  if (command) {
    const double now = windows_.MonotonicSeconds();
    if (!typing_) {
      sightings_.push_back({room, {}, now});
      if (sightings_.size() > kMostSightings) sightings_.pop_front();
    }
    sightings_.back().text = *held;
    sightings_.back().at = now;
  }
  typing_ = command;
  return command;
}

bool OwnerBoxWatch::TakeSighting(WindowHandle room, std::string_view text, double readAt) {
  const auto vouches = [&](const Sighting& seen) {
    return seen.room == room && seen.at <= readAt && readAt - seen.at <= kSightingSeconds &&
           !seen.text.empty() && (seen.text == text || seen.text == AllButLast(text));
  };
  const auto found = std::find_if(sightings_.begin(), sightings_.end(), vouches);
  if (found == sightings_.end()) return false;
  // The command being typed now (the box still holding it, as when its
  // Enter has not been seen yet) is closed too: it vouched for this line.
  if (std::next(found) == sightings_.end()) typing_ = false;
  // The sighting taken goes, with those before it in that room.
  const auto after = std::remove_if(sightings_.begin(), std::next(found),
                                    [&](const Sighting& seen) { return seen.room == room; });
  sightings_.erase(after, std::next(found));
  return true;
}

}  // namespace vornic
