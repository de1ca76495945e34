/*
 * Breaks words into runs of a repeated letter, compares a line's word with a pattern run by run,
 * and files patterns for lookup. Closed words go into buckets by a hash of their letters, open
 * ones into one of three tries by which end is open. Finish must follow the last Add: a closed
 * word added after a filter is built has no bit there and can be missed.
 */
#include "commands/word_set.h"

namespace vornic {

std::size_t RunsView::Length() const {
  std::size_t length = 0;
  for (std::size_t i = 0; i < size(); ++i) length += counts[i];
  return length;
}

Word RunsOf(std::u32string_view letters, bool apart) {
  Word word;
  for (const char32_t letter : letters) {
    // The count is one byte, so a run beyond 255 goes on as a new run of the same letter.
    if (!apart && !word.letters.empty() && word.letters.back() == letter && word.counts.back() < 255) {
      ++word.counts.back();
    } else {
      word.letters.push_back(letter);
      word.counts.push_back(1);
    }
  }
  return word;
}

bool SameWord(const Word& pattern, RunsView word) {
  if (pattern.letters != word.letters) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (!CountsMatch(pattern.counts[i], word.counts[i])) return false;
  }
  return true;
}

bool MatchesAt(const Word& pattern, RunsView word, std::size_t at) {
  const std::size_t n = pattern.letters.size(), m = word.size();
  if (n == 0 || at + n > m) return false;
  if (!pattern.openStart && at != 0) return false;
  if (!pattern.openEnd && at + n != m) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (word.letters[at + i] != pattern.letters[i]) return false;
    // The outer letter at an open end needs only the wanted count: "spam*" takes "spammer", where
    // CountsMatch(1, 2) would refuse the double m.
    const bool runsOn = (i == 0 && pattern.openStart) || (i + 1 == n && pattern.openEnd);
    const RunCount wanted = pattern.counts[i], seen = word.counts[at + i];
    if (runsOn ? seen < wanted : !CountsMatch(wanted, seen)) return false;
  }
  return true;
}

bool WordMatches(const Word& pattern, RunsView word) {
  const std::size_t n = pattern.letters.size(), m = word.size();
  if (n == 0 || n > m) return false;
  if (!pattern.openStart) return MatchesAt(pattern, word, 0);
  // The closed end leaves one possible place, and n <= m keeps the subtraction from wrapping.
  if (!pattern.openEnd) return MatchesAt(pattern, word, m - n);
  for (std::size_t at = 0; at + n <= m; ++at) {
    if (MatchesAt(pattern, word, at)) return true;
  }
  return false;
}

int LetterTrie::NextBeyond(int node, char32_t letter) const {
  const auto& links = nodes_[node].next;
  const auto at = std::lower_bound(links.begin(), links.end(), std::pair{letter, 0},
                                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return at != links.end() && at->first == letter ? at->second : -1;
}

int WordSet::Add(const Word& word, int value) {
  const std::size_t hash = LettersHash(word.letters);
  const bool closed = !word.openStart && !word.openEnd;
  // The two low bits keep "bot*" (1) and "*bot" (2) in separate buckets.
  std::vector<int>& same = closed ? closed_[hash] : open_[hash * 4 + word.openStart * 2 + word.openEnd];
  for (const int i : same) {
    if (words_[i] == word) return values_[i];
  }
  const int index = static_cast<int>(words_.size());
  words_.push_back(word);
  values_.push_back(value);
  same.push_back(index);
  if (closed) return value;
  if (word.openStart && word.openEnd) {
    openBoth_.Add(word.letters, index);
  } else if (word.openStart) {
    // Stored backwards, "*bot" as "tob", because Matches walks the line's word from its end.
    openStart_.Add(std::u32string(word.letters.rbegin(), word.letters.rend()), index);
  } else {
    openEnd_.Add(word.letters, index);
  }
  return value;
}

void WordSet::Finish() {
  // A filter only pays where there are many closed words: a bit per hash,
  // eight bits a word, so that most words of a line miss it.
  filter_.clear();
  if (closed_.size() < 64) return;
  // A power of two, so that a mask picks the bit: 100 hashes need 800 bits and get 1024.
  std::size_t bits = 64;
  while (bits < closed_.size() * 8) bits *= 2;
  filter_.assign(bits / 64, 0);
  for (const auto& [hash, indexes] : closed_) {
    // MayHold must pick the same bit, or stored words would be missed.
    const std::size_t bit = hash & (bits - 1);
    filter_[bit / 64] |= std::uint64_t{1} << (bit % 64);
  }
}

bool WordSet::HoldsClosed(RunsView word, std::size_t hash) const {
  if (!MayHold(hash)) return false;
  const auto same = closed_.find(hash);
  if (same == closed_.end()) return false;
  // The hash leaves out the counts, so "god" and "good" share a bucket and SameWord tells them
  // apart.
  for (const int i : same->second) {
    if (SameWord(words_[i], word)) return true;
  }
  return false;
}

}  // namespace vornic
