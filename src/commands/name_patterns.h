#pragma once
// Permi-x entries that are patterns (docs/BEHAVIOUR.md, "Name patterns"):
// an entry holding "*" or "?" fits the names it spells with them, ignoring
// case and blanks as the AOL client compares screen names ("Troll*" fits
// Troll2 and Troll King); an entry starting with "~" fits the names that
// read as it does under word-x's reading (name_reading.h: "~Troll" fits
// Tr0ll, TROLL and T r o l l), its own "*" and "?" kept. Every other entry
// is an exact name, caught only as written, byte for byte.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/name_reading.h"
#include "state/program_state.h"

namespace vornic {

bool IsNamePattern(std::string_view entry);

// A name as patterns look at it, made once for all of them.
class NameForms {
 public:
  explicit NameForms(std::string_view name) : name_(name) {}
  const std::u32string& Client() const;   // ClientNameKey, decoded
  const NameRuns& Reading() const;        // NameReading
 private:
  std::string name_;
  mutable std::optional<std::u32string> client_;
  mutable std::optional<NameRuns> reading_;
};

// One pattern entry, read once.
class NamePattern {
 public:
  explicit NamePattern(std::string_view entry);
  bool Fits(std::string_view name) const { return Fits(NameForms(name)); }
  bool Fits(const NameForms& name) const;

 private:
  bool byReading_ = false;
  std::u32string characters_;  // an entry of "*" and "?": as the client compares names
  NameRuns runs_;              // an entry of "~": as word-x reads
  std::vector<bool> besideStar_;
  // A pattern of wildcards alone ("*", "~?") would fit every member: it
  // fits nobody, as a blank entry does.
  bool fitsNobody_ = false;
};

// The pattern entries of a permi-x list, read once for the list as it is:
// the catch runs on every line, and asks only the entries that are
// patterns; the exact ones it compares itself, as it always did.
class NamePatternIndex {
 public:
  NamePatternIndex() = default;
  explicit NamePatternIndex(const StringList& entries);
  // The pattern of entry `i` when that entry, as `entry` now reads, is
  // one; none for an exact entry (or one the index was not built for).
  // `cursor` starts at 0 for a walk of the list in its order, which then
  // costs a step a pattern, not a search an entry.
  const NamePattern* At(std::size_t i, const std::string& entry, std::size_t& cursor) const;
  bool empty() const { return patterns_.empty(); }
  // Whether each pattern fits `name`, in the list's order: the position a
  // walk's `cursor` stands at when At gives a pattern.
  std::vector<bool> FitsOf(std::string_view name) const;

 private:
  struct Entry {
    std::size_t index;
    std::string text;
    NamePattern pattern;
  };
  std::vector<Entry> patterns_;  // in the list's order
};

// What a pattern fits that the owner would not mean it to: the owner, the
// trusted members, and the common screen-name words (common_names.h), up
// to three of each, in the second notice of "!px": "Pattern [ K* ] would
// catch common names such as [ kitty ], [ king ], [ kiss ]; it fits the
// owner [ Kay Owner ], trusted [ Kim ]: they are spared". Nothing for an
// exact entry, or a pattern that fits none of them. `owner` empty: unknown.
std::optional<std::string> BroadPatternWarning(std::string_view entry, std::string_view owner,
                                               const StringList& trusted);

// The owner's try of a name (the Lists window's try box): the permi-x
// entries that catch it: "as a name: caught by permi-x ( ~Troll )", or "as
// a name: no permi-x entry catches it".
std::string DescribeNameTry(const StringList& entries, std::string_view name);

}  // namespace vornic
