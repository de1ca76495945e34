#pragma once
// Word-x inside lines (docs/BEHAVIOUR.md, "Word-x inside lines"): which
// word-x entries a line holds as words, seeing through the usual disguises
// and sparing the allowed words and the innocent ones. Built once for a
// pair of lists (entries and allowed words) and asked for every line, so
// that the cost of a line grows with the line, not with the entries.
//
// A line and an entry are read alike (word_reading.h): lowered, the marks a
// disguise adds folded, invisible characters dropped. Then:
// - Words are runs of letters and digits. The line is read again with the
//   stand-ins (0 o, 1 i or l, 3 e, 4 a, 5 s, 7 t, @ a, $ s, ! i, | i or l)
//   as letters, in a word that holds a letter or no digit: "j3rk" reads
//   "jerk", "455" stays a number. A "!" that ends a word is an
//   exclamation. An entry is read so too: "a$$" is "ass", never "a".
// - Single characters set apart by a blank or two or a mark (. - _ * , / ~
//   ') join into one word ("j e r k", "j  e  r  k", "j/e/r/k"); two words
//   with one mark between them (. - _ * ~ /) are also read as one ("sh.it",
//   "mor-on").
// - An entry finds its words as whole words, in a row; a "*" at its start
//   or end lets that word run on ("spam*", "*bot"); elsewhere a "*" is a
//   character of the word ("f*ck", "a**hole"), and so are the stars of one
//   letter and two or more stars ("f***": a censored word, not every word
//   of f).
// - A letter in a row counts as the entry has it: once, twice; three times
//   or more is drawn out and counts as once or twice ("jeeerk" is "jerk",
//   "good" is not "god"), but a drawn-out common word is that word
//   ("gooood" is "good").
// - A one-word entry also finds a word that is it and a common or listed
//   word run together ("youjerk", "jerkface", "jerkjerk"), never in a word
//   that is itself common ("class"), nor with a common word of fewer than
//   three letters after it ("button").
// - A word an allowed word matches never makes a one-word find; an entry of
//   several words finds it all the same ("kill yourself" with "kill"
//   allowed).
// Blank entries, and entries of nothing but "*", find nothing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "state/program_state.h"

namespace vornic {

class WordMatcher {
 public:
  WordMatcher();
  WordMatcher(const StringList& entries, const StringList& allowed);
  WordMatcher(WordMatcher&&) noexcept;
  WordMatcher& operator=(WordMatcher&&) noexcept;
  ~WordMatcher();

  // The indexes (into the entries given) of the entries the line holds,
  // each once, in the list's order. Not for two threads at once.
  std::vector<std::size_t> Find(std::string_view line) const;
  // The same for the line lowered and decoded (DecodeUtf8(LowerText(line))),
  // as the handler has it for the commands' patterns: not decoded again.
  std::vector<std::size_t> FindLowered(std::u32string_view lowered) const;

  // The common words (common_words.h) the entries catch, each as a line of
  // its own, in the file's order, up to `most`. An entry's own word, as it
  // reads, is left out: "kill" for "kill", "a" for "a*"; the owner named it.
  std::vector<std::string_view> CommonWordsCaught(std::size_t most) const;

  // How the line reads, for the owner's tries: its words as written, with
  // its broken words joined, then with the stand-ins, where each differs
  // ("j-3-r-k" gives "j3rk" and "jerk", "sh.it" "sh it" and "shit").
  std::vector<std::u32string> Readings(std::string_view line) const;

  // The line as the same rules read it, to tell whether two lines say the
  // same: its words' letters run together, read with the stand-ins, i, l
  // and their stand-ins as one letter, a letter drawn out (three times or
  // more) as once, but a doubled one as two, and numbers as their digits.
  // "Hello, W0RLD!!" and "heLLo world" give the same, "lol" and "looool"
  // too; "good" and "god" do not, nor "table 1", "table 11" and "table
  // 111". Kept as a 64-bit hash of those letters: two lines that differ
  // are taken for the same once in 2^64, and a line costs no buffer.
  struct SameLineKey {
    std::uint64_t hash = 0;
    // Letters and digits of the key, a letter in a row counted once.
    std::size_t letters = 0;
    bool operator==(const SameLineKey&) const = default;
  };
  // `lowered`: the line lowered and decoded (DecodeUtf8(LowerText(line))),
  // as the handler has it for the commands' patterns.
  static SameLineKey SameLineKeyOf(std::u32string_view lowered);

 private:
  struct Index;
  std::unique_ptr<Index> index_;
};

}  // namespace vornic
