#pragma once
// Word-x inside lines (docs/BEHAVIOUR.md, "Word-x inside lines"): which
// word-x entries a line holds as whole words, seeing through the usual
// disguises and sparing the allowed words. Built once for a pair of lists
// (entries and allowed words) and asked for every line, so that the cost of
// a line grows with the line, not with the number of entries.
//
// What an entry finds:
// - its words as whole words of the line, in any case, with any run of
//   blanks or punctuation between them ("go away" finds "GO-AWAY");
// - a "*" at the entry's start or end lets its first or last word run on
//   ("spam*" finds "spammer", "*bot" finds "robot"); elsewhere a "*" is a
//   plain character, which parts words as any punctuation does;
// - each letter of an entry word may stand several times in the line, never
//   fewer ("noob" finds "nooob", not "nob");
// - accented Latin letters count as their base letter, on both sides.
// The line is read twice, as written and with the stand-ins 0 o, 1 i or l,
// 3 e, 4 a, 5 s, 7 t, @ a, $ s, ! i, | l (a "!" that ends a word is an
// exclamation, not an i); a find in either reading counts.
// In both, a run of single characters each set apart by one blank or one of
// . - _ * , is read as one word ("j e r k", "j-3-r-k"). A word of the line
// that an allowed word matches (by the same rules) is never part of a find.
// Blank entries, and entries of nothing but "*", find nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "state/program_state.h"

namespace vornic {

class WordMatcher {
 public:
  WordMatcher() = default;
  WordMatcher(const StringList& entries, const StringList& allowed);

  // The indexes (into the entries given) of the entries the line holds,
  // each once, in the list's order. Not for two threads at once.
  std::vector<std::size_t> Find(std::string_view line) const;
  // The same for the line lowered and decoded (DecodeUtf8(LowerText(line))),
  // as the handler has it for the commands' patterns: not decoded again.
  std::vector<std::size_t> FindLowered(std::u32string_view lowered) const;

  // How the line reads, for the owner's tries: its words as written, then
  // with the stand-ins where that differs ("j-3-r-k" gives "j3rk" and
  // "jerk").
  std::vector<std::u32string> Readings(std::string_view line) const;

  // The line as the same rules read it, to tell whether two lines say the
  // same: its words' letters run together, read with the stand-ins, each
  // letter once however often it stands in a row, and i, l and their
  // stand-ins as one letter. "Hello, W0RLD!!" and "helo world" give the
  // same; "lol" and "looool" the same three letters. Kept as a 64-bit hash
  // of those letters and their count: two lines that differ are taken for
  // the same once in 2^64, and a line costs no buffer.
  struct SameLineKey {
    std::uint64_t hash = 0;
    std::size_t letters = 0;
    bool operator==(const SameLineKey&) const = default;
  };
  // `lowered`: the line lowered and decoded (DecodeUtf8(LowerText(line))),
  // as the handler has it for the commands' patterns.
  static SameLineKey SameLineKeyOf(std::u32string_view lowered);

 private:
  // A word as letters and how many times each stands in a row: "noob" is
  // n o b with 1 2 1.
  struct Runs {
    std::u32string letters;
    std::vector<int> counts;
  };
  // The same, seen where it is kept: in a pattern, or in a line's words.
  struct RunsView {
    std::u32string_view letters;
    const int* counts;
  };
  // One word of an entry, and whether it may run on before or after.
  struct PatternWord {
    Runs runs;
    bool openStart = false;
    bool openEnd = false;
  };
  struct Pattern {
    std::vector<PatternWord> words;
  };
  // A trie over patterns' first words, letter by letter (reversed for the
  // words open at their start), with the patterns that end at each node.
  struct Trie {
    struct Node {
      std::unordered_map<char32_t, int> next;
      std::vector<int> ends;
    };
    std::vector<Node> nodes{1};
    void Add(std::u32string_view letters, int pattern);
  };
  // The patterns of one list, indexed by the shape of their first word.
  struct Index {
    std::vector<Pattern> patterns;
    std::vector<std::size_t> entryOf;  // the list index of each pattern
    // Patterns whose first word is closed at both ends, by the hash of its
    // letters (a hash shared by other letters only costs a comparison).
    std::unordered_map<std::size_t, std::vector<int>> whole;
    // A bit for each hash of `whole`, 8 KiB: most words of a line are no
    // entry's, and this says so without reaching into the map.
    static constexpr std::size_t kFilterBits = 1 << 16;
    std::vector<std::uint64_t> filter = std::vector<std::uint64_t>(kFilterBits / 64);
    bool MayBeWhole(std::size_t hash) const {
      const std::size_t bit = hash % kFilterBits;
      return filter[bit / 64] >> (bit % 64) & 1;
    }
    Trie openEnd, openStart, openBoth;
    void Add(const Pattern& pattern, std::size_t entry);
    // Calls `found` for each pattern whose first word matches `word`.
    // `hash` is that of the word's letters.
    template <typename Found>
    void FirstWordMatches(const RunsView& word, std::size_t hash, Found found) const;
  };
  // A line's words as one reading (as written, or with the stand-ins)
  // gives them: each word has one Runs a reading of its 1s (none for a word
  // too long to be any entry's), all kept back to back, so that a line
  // costs a few buffers, not some for every word.
  struct LineWords {
    std::u32string letters;
    std::vector<int> counts;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> readings;  // begin, size
    std::vector<std::size_t> hashes;                                // of each reading's letters
    std::vector<std::uint32_t> firstReading{0};  // word w's: [first[w], first[w + 1])
    // Room for the reading itself.
    std::vector<char> inWord;
    std::vector<std::pair<std::size_t, std::size_t>> tokens;
    std::u32string word;
    std::u32string folded;  // the line being read
    std::size_t WordCount() const { return firstReading.size() - 1; }
    RunsView Reading(std::size_t r) const {
      return {std::u32string_view(letters).substr(readings[r].first, readings[r].second),
              counts.data() + readings[r].first};
    }
  };

  static Pattern Parse(std::string_view entry);
  static RunsView View(const Runs& runs) { return {runs.letters, runs.counts.data()}; }
  static bool Matches(const PatternWord& pattern, const RunsView& word, std::size_t at);
  static void ReadWords(const std::u32string& folded, bool standIns, LineWords& words);
  bool Allowed(const LineWords& words, std::size_t word) const;
  void FindIn(const LineWords& words, std::vector<std::size_t>& found) const;

  Index entries_;
  Index allowed_;
  // A line's words, kept from line to line so that a line costs no new
  // buffers: Find is for one thread at a time.
  mutable LineWords scratch_;
};

}  // namespace vornic
