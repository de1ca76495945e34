#pragma once
// Our own notices come back through the chat scanner as lines of the owner,
// shown without their formatting tags, and maybe cut at the client's input
// limit or with "?" for characters its code page cannot hold
// (host/shown_text.h). The filter remembers the shown form of each notice
// posted so that its echo can be told apart from a line the owner typed,
// and is not taken for a command or caught: a reply to an echo taken for
// the owner's line would be caught again, and so on without end.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace vornic {

class EchoFilter {
 public:
  // Echoes that never come back (no chat room open) must not pile up; but a
  // flood answered line by line posts many notices before their echoes are
  // read, and a forgotten echo would be taken for the owner's line.
  static constexpr std::size_t kCapacity = 1024;

  // The notice as the chat client shows it: every "<...>" tag removed.
  static std::string ShownForm(std::string_view notice);

  void Record(std::string_view notice);
  // Whether `shownText` (decoded once by the caller, DecodeUtf8) may be the
  // echo of a notice not yet seen back.
  bool IsPending(std::u32string_view shownText) const;
  // Forgets the oldest recorded echo `shownText` may be; false when none.
  bool Consume(std::u32string_view shownText);
  // The same of a text not yet decoded.
  bool IsPending(std::string_view shownText) const;
  bool Consume(std::string_view shownText);

 private:
  // The shown forms, decoded once: every line read is tested against them.
  std::deque<std::u32string> pending_;
};

}  // namespace vornic
