#pragma once
// Expected walks over the AOL client's windows as named, typed sequences
// (the style of Wine's own user32 message tests), shared by the tests that
// need them:
//
//   EXPECT_THAT(fake.Sent(), ElementsAreSequence(PostChatLineWalk("hi")));
//
// An entry names the role of the window and the call; the number, the text
// and the exact window are compared only where the entry gives them. An
// entry marked Optional() may be missing; the reason stands beside it.
#include <gmock/gmock.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "window_calls.h"

namespace vornic::testing {

// A text an entry compares, to tell it from the number.
struct Text {
  std::string value;
};

struct Sent {
  Sent(Role role, Call call) : role(role), call(call) {}
  Sent(Role role, Call call, std::int64_t number) : role(role), call(call), number(number) {}
  Sent(Role role, Call call, Text text) : role(role), call(call), text(std::move(text.value)) {}
  Sent(Role role, Call call, std::int64_t number, Text text)
      : role(role), call(call), number(number), text(std::move(text.value)) {}

  // The same entry, compared with this exact window too.
  Sent At(WindowHandle handle) const {
    Sent copy = *this;
    copy.window = handle;
    return copy;
  }
  // The same entry, allowed to be missing.
  Sent Optional() const {
    Sent copy = *this;
    copy.optional = true;
    return copy;
  }

  bool Matches(const WindowCall& entry) const {
    return entry.call == call && entry.role == role && (!number || entry.number == *number) &&
           (!text || entry.text == *text) && (!window || entry.window == *window);
  }

  Role role;
  Call call;
  std::optional<std::int64_t> number;
  std::optional<std::string> text;
  std::optional<WindowHandle> window;
  bool optional = false;
};

inline std::string Describe(const Sent& entry) {
  std::ostringstream out;
  out << NameOf(entry.call) << ' ' << NameOf(entry.role);
  if (entry.window) out << '(' << *entry.window << ')';
  if (entry.number) out << ' ' << *entry.number;
  if (entry.text) out << " \"" << *entry.text << '"';
  if (entry.optional) out << " (optional)";
  return out.str();
}

using Sequence = std::vector<Sent>;

// Walks one after the other.
inline Sequence operator+(Sequence first, const Sequence& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}
inline Sequence Repeat(const Sequence& walk, int times) {
  Sequence all;
  for (int i = 0; i < times; ++i) all = all + walk;
  return all;
}

// Matches a record that is exactly the sequence: every entry in order, an
// optional one only when it is there, and nothing more.
class SequenceMatcher {
 public:
  using is_gtest_matcher = void;
  explicit SequenceMatcher(Sequence expected) : expected_(std::move(expected)) {}

  bool MatchAndExplain(const std::vector<WindowCall>& actual, std::ostream* why) const {
    std::size_t seen = 0;
    for (std::size_t want = 0; want < expected_.size(); ++want) {
      const Sent& entry = expected_[want];
      if (seen < actual.size() && entry.Matches(actual[seen])) {
        ++seen;
        continue;
      }
      if (entry.optional) continue;
      if (why) {
        *why << "entry " << want << ", " << Describe(entry) << ", is missing: "
             << (seen < actual.size() ? "got " + Describe(actual[seen])
                                      : std::string("the record ended"));
        Explain(actual, why);
      }
      return false;
    }
    if (seen < actual.size()) {
      if (why) {
        *why << "the record goes on with " << Describe(actual[seen]);
        Explain(actual, why);
      }
      return false;
    }
    return true;
  }
  void DescribeTo(std::ostream* out) const {
    *out << "is the sequence:";
    for (const Sent& entry : expected_) *out << "\n  " << Describe(entry);
  }
  void DescribeNegationTo(std::ostream* out) const { *out << "is not that sequence"; }

 private:
  static void Explain(const std::vector<WindowCall>& actual, std::ostream* why) {
    *why << "\nthe whole record:";
    for (const WindowCall& entry : actual) *why << "\n  " << Describe(entry);
  }
  Sequence expected_;
};

inline SequenceMatcher ElementsAreSequence(Sequence expected) {
  return SequenceMatcher(std::move(expected));
}

// --- the shared walks

// Posting a chat line: what the owner may be typing read from the room's
// input box, the text set there and read back (the owner's typing may have
// come in between), then Enter.
inline Sequence PostChatLineWalk(const std::string& text) {
  return {{Role::Input, Call::ReadControlText},
          {Role::Input, Call::SetText, Text{text}},
          {Role::Input, Call::ReadControlText},
          {Role::Input, Call::SendChar, 13}};
}
// The owner's draft put back after a post, caret at its end: the box read
// first for keys typed after the Enter.
inline Sequence RestoreDraftWalk(const std::string& draft, int caret) {
  return {{Role::Input, Call::ReadControlText},
          {Role::Input, Call::SetText, Text{draft}},
          {Role::Input, Call::SetSelection, caret}};
}

// The keyword box, found from the top: frame, toolbar, inner toolbar, its
// combo box, the edit inside.
inline const Sequence kFindKeywordBox = {
    {Role::None, Call::FindTopWindow, 0, Text{"AOL Frame25"}},
    {Role::Frame, Call::FindChildWindow, 0, Text{"AOL Toolbar"}},
    {Role::Toolbar, Call::FindChildWindow, 0, Text{"_AOL_Toolbar"}},
    {Role::InnerToolbar, Call::FindChildWindow, 0, Text{"_AOL_Combobox"}},
    {Role::KeywordCombo, Call::FindChildWindow, 0, Text{"Edit"}},
};

// Typing a keyword: the text into the keyword box, a space, then Enter
// (docs/BEHAVIOUR.md says why the space).
inline Sequence TypeKeywordWalk(const std::string& text) {
  return {{Role::KeywordBox, Call::SetText, Text{text}},
          {Role::KeywordBox, Call::SendChar, 32},
          {Role::KeywordBox, Call::SendChar, 13}};
}

// One member ignore (or unignore), as messages to the client's windows:
// the room list's count, the item data of each entry read up to the one
// taken, that entry selected and double-clicked, the member window's
// ignore box clicked and looked at until it shows the wanted state
// (docs/BEHAVIOUR.md), and the member window closed.
inline const Sequence kCountRoomList = {{Role::RoomList, Call::ListCount}};
inline Sequence ReadRoomListEntryWalk(int index) {
  return {{Role::RoomList, Call::ListItemData, index}};
}
inline Sequence OpenMemberWindowWalk(int index) {
  return {{Role::RoomList, Call::ListSelect, index}, {Role::RoomList, Call::DoubleClick}};
}
inline const Sequence kClickIgnoreBox = {
    {Role::IgnoreBox, Call::ButtonDown},
    {Role::IgnoreBox, Call::ButtonUp},
    {Role::IgnoreBox, Call::CheckState},
};
inline const Sequence kCloseMemberWindow = {{Role::MemberWindow, Call::Close}};

inline Sequence IgnoreMemberWalk(int taken, int clicks) {
  Sequence walk = kCountRoomList;
  for (int index = 0; index <= taken; ++index) walk = walk + ReadRoomListEntryWalk(index);
  return walk + OpenMemberWindowWalk(taken) + Repeat(kClickIgnoreBox, clicks) +
         kCloseMemberWindow;
}

}  // namespace vornic::testing
