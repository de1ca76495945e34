#include "commands/echo_filter.h"

#include <algorithm>

#include "host/shown_text.h"
#include "state/text.h"

namespace vornic {

std::string EchoFilter::ShownForm(std::string_view notice) {
  std::string shown;
  shown.reserve(notice.size());
  for (std::size_t at = 0; at < notice.size();) {
    if (notice[at] == '<') {
      const std::size_t close = notice.find('>', at + 1);
      if (close != std::string_view::npos) {
        at = close + 1;
        continue;
      }
    }
    shown += notice[at++];
  }
  return shown;
}

void EchoFilter::Record(std::string_view notice) {
  if (pending_.size() == kCapacity) pending_.pop_front();
  pending_.push_back(DecodeUtf8(ShownForm(notice)));
}

namespace {

auto EchoOf(std::u32string_view shownText) {
  return [shownText](const std::u32string& notice) { return MayBeShownFormOf(shownText, notice); };
}

}  // namespace

bool EchoFilter::IsPending(std::u32string_view shownText) const {
  return std::find_if(pending_.begin(), pending_.end(), EchoOf(shownText)) != pending_.end();
}

bool EchoFilter::Consume(std::u32string_view shownText) {
  const auto found = std::find_if(pending_.begin(), pending_.end(), EchoOf(shownText));
  if (found == pending_.end()) return false;
  pending_.erase(found);
  return true;
}

bool EchoFilter::IsPending(std::string_view shownText) const {
  return IsPending(DecodeUtf8(shownText));
}

bool EchoFilter::Consume(std::string_view shownText) { return Consume(DecodeUtf8(shownText)); }

}  // namespace vornic
