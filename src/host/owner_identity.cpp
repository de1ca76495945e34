#include "host/owner_identity.h"

#include <string_view>

#include "host/aol_classes.h"
#include "host/chat_room.h"
#include "state/text.h"

namespace vornic {
namespace {

constexpr std::string_view kWelcomePrefix = "Welcome, ";
// The name starts at the 10th character of the caption.
constexpr std::size_t kNameStart = 9;

// Byte offset of the character at `index` (counted from 0) in UTF-8 text,
// or npos when the text is shorter.
std::size_t Utf8Offset(std::string_view text, std::size_t index) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (seen == index) return i;
    ++seen;
  }
  return std::string_view::npos;
}

// Characters before `offset` in UTF-8 text.
std::size_t Utf8Count(std::string_view text, std::size_t offset) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace

OwnerReading ReadOwner(WindowSystem& windows) {
  std::vector<std::string> captions, names;
  const WindowHandle mdi = FindMdiClient(windows);
  for (WindowHandle child = windows.FindChildWindow(mdi, 0, aol::kMdiChild); child != 0;
       child = windows.FindChildWindow(mdi, child, aol::kMdiChild)) {
    std::string caption = WindowCaption(windows, child);
    if (!caption.starts_with(kWelcomePrefix)) continue;
    // The prefix is ASCII, so the 10th character is the 10th byte.
    const std::size_t bang = caption.find('!');
    if (bang == std::string::npos || IsChatRoomWindow(windows, child)) continue;
    names.push_back(caption.substr(kNameStart, bang - kNameStart));
    captions.push_back(std::move(caption));
  }
  OwnerReading reading;
  if (names.empty()) return reading;
  for (const std::string& name : names) {
    if (name != names.front()) {
      reading.disputes = std::move(captions);
      return reading;
    }
  }
  reading.name = names.front();
  return reading;
}

std::string OwnerScreenName(WindowSystem& windows) { return ReadOwner(windows).name; }

std::string OwnerScreenNameOrNA(WindowSystem& windows) {
  return OwnerScreenNameOrNA(windows, FindMdiClient(windows));
}

std::string OwnerScreenNameOrNA(WindowSystem& windows, WindowHandle mdi) {
  std::string caption;
  WindowHandle child = windows.FindChildWindow(mdi, 0, aol::kMdiChild);
  while (child != 0) {
    caption = windows.ReadCaption(child, kCappedCaptionChars + 1);
    if (ContainsIgnoringCase(caption, "Welcome,") && !IsChatRoomWindow(windows, child)) break;
    caption.clear();
    windows.PumpEvents();
    child = windows.FindChildWindow(mdi, child, aol::kMdiChild);
  }
  const std::size_t bang = caption.find('!');
  if (bang == std::string::npos) return "N/A";
  // Positions count characters, and "Welcome," may stand anywhere, so the
  // characters before it need not be single bytes.
  const std::size_t bangIndex = Utf8Count(caption, bang);
  if (bangIndex <= kNameStart) return "N/A";
  const std::size_t from = Utf8Offset(caption, kNameStart);
  return caption.substr(from, bang - from);
}

}  // namespace vornic
