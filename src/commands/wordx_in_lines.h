#pragma once
// Word-x inside lines (docs/BEHAVIOUR.md, "Word-x inside lines"): while the
// owner's switch is on, word-x finds its entries as words inside a line
// (WordMatcher) instead of only a line that is exactly an entry. Off until
// the owner turns it on; kept as "wxwords" ("on" or "off") under
// HKCU\Software\Vornic\Guard.
//
// The matcher is built again only when the word-x list or the allowed words
// changed (each change is saved, and every load, refresh and save grows the
// file's revision), never once per line.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "commands/word_matcher.h"
#include "state/list_file.h"
#include "state/program_state.h"
#include "state/settings_store.h"

namespace vornic {

// Word-x inside lines' mode, stored as "wxwords".
GuardMode ReadWordxInLines(SettingsStore& guard);
void WriteWordxInLines(SettingsStore& guard, GuardMode mode);

// The word-x entries a line holds: those the matcher finds in it, and those
// that are exactly the line, as the whole-line rule finds them (so that an
// entry of no word at all, ":-P", still catches the line that is it).
class WordxIndex {
 public:
  WordxIndex() = default;
  WordxIndex(const StringList& entries, const StringList& allowed);

  // The indexes (into the entries) of the entries the line holds, each
  // once, in the list's order.
  std::vector<std::size_t> Find(std::string_view line) const;
  // `lowered`: the line lowered and decoded (WordMatcher::FindLowered).
  std::vector<std::size_t> Find(std::string_view line, std::u32string_view lowered) const;
  const WordMatcher& matcher() const { return matcher_; }

 private:
  WordMatcher matcher_;
  std::unordered_map<std::string, std::vector<std::size_t>> whole_;
};

// A WordxIndex over the lists as they are now.
class WordxFinder {
 public:
  // Every reference must outlive the finder.
  WordxFinder(const ProgramState& state, const ListFiles& lists);

  // The indexes (into the word-x list) of the entries the line holds
  // (WordxIndex::Find).
  std::vector<std::size_t> Find(std::string_view line, std::u32string_view lowered);

 private:
  const ProgramState& state_;
  const ListFiles& lists_;
  WordxIndex index_;
  // The revisions of the two files the matcher was built for.
  std::optional<std::pair<std::uint64_t, std::uint64_t>> builtFor_;
};

// The warning for an entry that would catch common innocent words
// (common_words.h), naming the first three it catches: "Word [ a* ] would
// catch innocent words such as [ and ], [ as ], [ at ]". Nothing for an
// entry that catches none of them but its own word. The allowed words are
// spared, as in the room.
std::optional<std::string> BroadEntryWarning(std::string_view entry, const StringList& allowed);

// The owner's try of a line (the Lists window's "Try a line"): how it reads
// and which entries would catch it, as one line of text, such as
// "j-3-r-k → jerk: caught by ( jerk )" or "hello → nothing catches it";
// an entry among them that would catch innocent words has them named
// after them ("...: caught by ( a* ); ( a* ) would catch innocent words
// such as [ and ], [ as ], [ at ]").
std::string DescribeWordxTry(const StringList& entries, const StringList& allowed,
                             std::string_view line);

}  // namespace vornic
