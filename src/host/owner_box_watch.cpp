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
  const bool command = held && held->starts_with('!');
  const std::lock_guard<std::mutex> locked(lock_);
  if (moved) typing_ = false;
  // A text that neither extends nor shortens the one being typed (a new
  // paste) is another command's typing.
  if (command && typing_ && !sightings_.empty()) {
    const std::string& last = sightings_.back().text;
    if (!held->starts_with(last) && !last.starts_with(*held)) typing_ = false;
  }
  if (command) {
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
  const std::lock_guard<std::mutex> locked(lock_);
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
