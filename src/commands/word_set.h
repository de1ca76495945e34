#pragma once
// The words the word matcher looks a line's words up in (word_matcher.h):
// an entry's words, the allowed words, the common words. A word is kept as
// its letters and how many times each stands in a row ("noob" is n o b
// with 1 2 1), and whether it may run on before or after ("spam*").
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vornic {

using RunCount = std::uint8_t;

// Letters and their counts, kept elsewhere.
struct RunsView {
  std::u32string_view letters;
  const RunCount* counts = nullptr;
  std::size_t size() const { return letters.size(); }
  RunsView Part(std::size_t from, std::size_t n = std::u32string_view::npos) const {
    return {letters.substr(from, n), counts + from};
  }
  // How many letters it holds, each as often as it stands.
  std::size_t Length() const;
};

struct Word {
  std::u32string letters;
  std::vector<RunCount> counts;
  bool openStart = false;
  bool openEnd = false;
  RunsView View() const { return {letters, counts.data()}; }
  bool operator==(const Word&) const = default;
};

// The word's letters as runs: "noob" is n o b with 1 2 1. `apart`: each
// character a run of its own, as the digits of a number are ("100" is not
// "1000").
Word RunsOf(std::u32string_view letters, bool apart = false);

// Whether a letter seen `seen` times in a row in a line is the letter an
// entry has `wanted` times: as often, or drawn out (three times or more)
// beyond it. A doubled letter is never a single one ("good" is not "god").
inline bool CountsMatch(RunCount wanted, RunCount seen) {
  return seen == wanted || (seen >= 3 && seen > wanted);
}

// Whether `word` is `pattern`, letter for letter, closed at both ends
// whatever the pattern's stars.
bool SameWord(const Word& pattern, RunsView word);
// Whether `word` matches `pattern` with its stars: the pattern's letters
// at the word's start unless open there, at its end unless open there. At
// an open end the letter may stand more often than the pattern has it (the
// rest runs on).
bool WordMatches(const Word& pattern, RunsView word);
// The same with the pattern's first letter at `at` of the word.
bool MatchesAt(const Word& pattern, RunsView word, std::size_t at);

// A trie over words' letters, the end of each word marked with a value.
class LetterTrie {
 public:
  template <typename Letters>
  void Add(const Letters& letters, int value);
  bool Empty() const { return nodes_.size() == 1; }
  // Calls `found(length, value)` for each word that the letters from
  // `begin` start with, shortest first.
  template <typename Iterator, typename Found>
  void Walk(Iterator begin, Iterator end, Found found) const;

 private:
  struct Node {
    std::vector<std::pair<char32_t, int>> next;  // sorted by letter
    std::vector<int> ends;
  };
  int Next(int node, char32_t letter) const {
    if (node == 0 && letter < rootAscii_.size()) return rootAscii_[letter];
    return NextBeyond(node, letter);
  }
  int NextBeyond(int node, char32_t letter) const;
  std::vector<Node> nodes_{1};
  // The root's links for ASCII letters, looked up at every word of a line.
  std::array<int, 128> rootAscii_ = [] {
    std::array<int, 128> none;
    none.fill(-1);
    return none;
  }();
};

// Words, each with a value, looked up by a line's word: those closed at
// both ends by a hash of their letters, the others in tries.
class WordSet {
 public:
  // Adds the word with `value`; a word already there keeps its value,
  // which is returned.
  int Add(const Word& word, int value);
  // After the last Add: the filter of the closed words' hashes.
  void Finish();
  bool Empty() const { return words_.empty(); }
  std::size_t Size() const { return words_.size(); }

  // Calls `found(value)` for each word that `word` matches (WordMatches);
  // `hash` is LettersHash(word.letters). A value may come more than once.
  template <typename Found>
  void Matches(RunsView word, std::size_t hash, Found found) const;
  // Whether `word` is one of the closed words (SameWord).
  bool HoldsClosed(RunsView word, std::size_t hash) const;

 private:
  bool MayHold(std::size_t hash) const {
    if (filter_.empty()) return !closed_.empty();
    const std::size_t bit = hash & (filter_.size() * 64 - 1);
    return filter_[bit / 64] >> (bit % 64) & 1;
  }
  std::vector<Word> words_;
  std::vector<int> values_;
  std::unordered_map<std::size_t, std::vector<int>> closed_;  // by hash: indexes into words_
  std::vector<std::uint64_t> filter_;                         // a bit per hash of closed_
  std::unordered_map<std::size_t, std::vector<int>> open_;    // the others, to add each once
  LetterTrie openEnd_, openStart_, openBoth_;                 // open words, by index
};

// A hash of letters, cheap for the short words most are: FNV-1a over the
// code points, mixed at the end so that its low bits serve a filter.
inline std::size_t LettersHash(std::u32string_view letters) {
  std::uint64_t hash = 14695981039346656037u;
  for (const char32_t c : letters) hash = (hash ^ c) * 1099511628211u;
  hash ^= hash >> 33;
  hash *= 0xff51afd7ed558ccdu;
  hash ^= hash >> 33;
  return static_cast<std::size_t>(hash);
}

// --- templates

template <typename Letters>
void LetterTrie::Add(const Letters& letters, int value) {
  int node = 0;
  for (const char32_t letter : letters) {
    int next = Next(node, letter);
    if (next < 0) {
      next = static_cast<int>(nodes_.size());
      auto& links = nodes_[node].next;
      const auto at = std::lower_bound(links.begin(), links.end(), std::pair{letter, 0});
      links.insert(at, {letter, next});
      nodes_.emplace_back();
      if (node == 0 && letter < rootAscii_.size()) rootAscii_[letter] = next;
    }
    node = next;
  }
  nodes_[node].ends.push_back(value);
}

template <typename Iterator, typename Found>
void LetterTrie::Walk(Iterator begin, Iterator end, Found found) const {
  int node = 0;
  std::size_t length = 0;
  for (Iterator letter = begin; letter != end; ++letter) {
    node = Next(node, *letter);
    if (node < 0) return;
    ++length;
    for (const int value : nodes_[node].ends) found(length, value);
  }
}

template <typename Found>
void WordSet::Matches(RunsView word, std::size_t hash, Found found) const {
  if (MayHold(hash)) {
    if (const auto same = closed_.find(hash); same != closed_.end()) {
      for (const int i : same->second) {
        if (SameWord(words_[i], word)) found(values_[i]);
      }
    }
  }
  const std::u32string_view letters = word.letters;
  if (!openEnd_.Empty()) {
    openEnd_.Walk(letters.begin(), letters.end(), [&](std::size_t, int i) {
      if (MatchesAt(words_[i], word, 0)) found(values_[i]);
    });
  }
  if (!openStart_.Empty()) {
    openStart_.Walk(letters.rbegin(), letters.rend(), [&](std::size_t length, int i) {
      if (MatchesAt(words_[i], word, letters.size() - length)) found(values_[i]);
    });
  }
  if (!openBoth_.Empty()) {
    for (std::size_t at = 0; at < letters.size(); ++at) {
      openBoth_.Walk(letters.begin() + at, letters.end(), [&](std::size_t, int i) {
        if (MatchesAt(words_[i], word, at)) found(values_[i]);
      });
    }
  }
}

}  // namespace vornic
