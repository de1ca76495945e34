/*
 * Finds which entries of a word list occur in a line of text, sparing words that an allowed list
 * covers. The constructor parses both lists once into run-length words. Find then reads the line
 * two or three times, each time with a wider idea of what belongs to a word, and adds up the
 * entries found. For each reading, Edges cuts the line into words. Entries are first followed word
 * by word along them, and then single words are split in two. Find changes nothing in the object,
 * and the table of common words is shared by all Rules objects.
 */
#pragma once
// The rules of word-x inside lines (src/commands/word_matcher.h) written out
// plainly, to check the matcher against: every reading of a line is made
// whole, every entry is tried at every word, every word run together is
// split at every place, and the words are looked up by going through the
// lists. Slow on purpose: no tries, no hashes, no index. It shares with the
// matcher only how a character reads (word_reading.h) and the common words.
#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "commands/common_words.h"
#include "commands/word_reading.h"
#include "state/program_state.h"
#include "state/text.h"

namespace vornic::plain {

// A word as runs of equal letters: "hello" is the letters "helo" with the counts 1, 1, 2, 1. The
// two members run in parallel and must keep the same size, since Matches indexes both with one
// position. The open flags stand for an entry's outer stars; a word taken from a line leaves both
// false.
struct Word {
  std::u32string letters;
  std::vector<int> counts;
  bool openStart = false;
  bool openEnd = false;
};

// A number's digits are each a run of their own: "100" is not "1000".
inline Word Runs(std::u32string_view text) {
  // A single letter anywhere turns the folding on: "b00" becomes "b0" with counts 1 and 2, while
  // "100" stays three runs of 1. Empty text gives an empty word.
  const bool number = std::none_of(text.begin(), text.end(), IsLetter);
  Word word;
  for (const char32_t c : text) {
    if (!number && !word.letters.empty() && word.letters.back() == c) {
      ++word.counts.back();
    } else {
      word.letters += c;
      word.counts.push_back(1);
    }
  }
  return word;
}

// The bounds count runs, not characters, so a cut never falls inside a doubled letter: "hello" cut
// at 2 gives "he" and "llo". The open flags are not carried over.
inline Word Part(const Word& word, std::size_t from, std::size_t to) {
  Word part;
  part.letters = word.letters.substr(from, to - from);
  part.counts.assign(word.counts.begin() + from, word.counts.begin() + to);
  return part;
}

// The length in characters, repeats included: 5 for "hello", whose letters hold only 4 runs.
inline int Length(const Word& word) {
  int length = 0;
  for (const int count : word.counts) length += count;
  return length;
}

// A letter seen `seen` times is the pattern's `wanted`: as often, or drawn
// out (three or more) beyond it.
inline bool SameCount(int wanted, int seen) { return seen == wanted || (seen >= 3 && seen > wanted); }

// `word` (of a line) matches `pattern`, with its stars, or without them
// (`closed`).
inline bool Matches(const Word& pattern, const Word& word, bool closed = false) {
  const bool openStart = pattern.openStart && !closed, openEnd = pattern.openEnd && !closed;
  const std::size_t n = pattern.letters.size(), m = word.letters.size();
  // Slides the pattern along the word's runs. A closed start allows position 0 only, and a closed
  // end must land on the last run, so with both closed the run counts must be equal. An empty
  // pattern matches nothing.
  for (std::size_t at = 0; n > 0 && at + n <= m; ++at) {
    if (!openStart && at != 0) continue;
    if (!openEnd && at + n != m) continue;
    bool all = true;
    for (std::size_t i = 0; i < n && all; ++i) {
      // The star next to an edge letter may also cover more of that same letter, so that run needs
      // only at least the pattern's count. The pattern "as*" takes "ass" this way, while "as"
      // without its star does not: 2 is neither 1 nor drawn out.
      const bool runsOn = (i == 0 && openStart) || (i == n - 1 && openEnd);
      all = word.letters[at + i] == pattern.letters[i] &&
            (runsOn ? word.counts[at + i] >= pattern.counts[i]
                    : SameCount(pattern.counts[i], word.counts[at + i]));
    }
    if (all) return true;
  }
  return false;
}

inline bool MatchesClosed(const Word& pattern, const Word& word) { return Matches(pattern, word, true); }

inline std::u32string ReadText(std::string_view text) {
  std::u32string read;
  for (const char32_t c : DecodeUtf8(LowerText(text))) {
    // A character that reads as zero is dropped, which makes its neighbours adjacent.
    if (const char32_t r = ReadCharacter(c)) read += r;
  }
  return read;
}

// What counts as part of a word, each step including the one before: letters and digits, then also
// characters that stand in for a letter, then also stars.
enum class How { AsWritten, StandIns, Stars };

inline std::vector<std::pair<std::size_t, std::size_t>> Tokens(const std::u32string& text, How how) {
  std::vector<bool> in(text.size() + 1, false);
  // Runs from the end because an exclamation mark belongs to a word only if the character after it
  // does: it stays in "h!t" but not at the end of "hi!!". The extra element in the vector is the
  // false that the last character looks at.
  for (std::size_t i = text.size(); i-- > 0;) {
    const char32_t c = text[i];
    in[i] = IsLetterOrDigit(c) ||
            (how != How::AsWritten && StandInLetter(c) && (c != U'!' || in[i + 1])) ||
            (how == How::Stars && c == U'*');
  }
  std::vector<std::pair<std::size_t, std::size_t>> tokens;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!in[i]) continue;
    std::size_t j = i;
    while (j < text.size() && in[j]) ++j;
    tokens.emplace_back(i, j);
    // The loop's own step then passes over text[j], which is either outside every word or the end.
    i = j;
  }
  return tokens;
}

inline bool HasLetter(std::u32string_view s) { return std::any_of(s.begin(), s.end(), IsLetter); }
inline bool HasDigit(std::u32string_view s) { return std::any_of(s.begin(), s.end(), IsAsciiDigit); }

// Each way the 1s of `text` read: the first three as i and as l, the rest i.
inline std::vector<std::u32string> OnesBothWays(const std::u32string& text) {
  std::vector<std::u32string> ways{U""};
  int ones = 0;
  for (const char32_t c : text) {
    if (c != kOne) {
      for (auto& way : ways) way += c;
      continue;
    }
    std::vector<std::u32string> next;
    for (const auto& way : ways) {
      next.push_back(way + U'i');
      // Doubling stops after the third 1, so a text has at most eight ways: "1111" gives 8, not
      // 16.
      if (ones < 3) next.push_back(way + U'l');
    }
    ways = next;
    ++ones;
  }
  return ways;
}

// Replaces one character by one, so lengths and positions in the text stay valid; characters that
// stand in for nothing are kept.
inline std::u32string WithStandIns(std::u32string text) {
  for (char32_t& c : text) {
    if (StandInLetter(c)) c = StandInLetter(c);
  }
  return text;
}

struct Rules {
  // Entries that Parse turns down are left out, so a position here need not be the position in the
  // caller's list; the index beside the variants is the one Find reports.
  std::vector<std::pair<std::vector<std::vector<Word>>, std::size_t>> entries;  // variants, index
  std::vector<Word> allowed;
  // The common words by their letters, read once for every Rules.
  static const std::multimap<std::u32string, Word>& Common() {
    // A multimap, since words that differ only in their counts share a key: "lose" and "loose"
    // both have the letters "lose".
    static const std::multimap<std::u32string, Word> common = [] {
      std::multimap<std::u32string, Word> common;
      for (const std::string_view word : CommonWords()) {
        for (const auto& variant : Parse(word)) {
          for (Word w : variant) {
            w.openStart = w.openEnd = false;
            common.emplace(w.letters, w);
          }
        }
      }
      return common;
    }();
    return common;
  }
  // Set when some entry keeps a star inside a word. Without one, Find skips the reading that takes
  // stars as letters.
  bool stars = false;

  // An entry's word lists, one for each way its 1s read.
  static std::vector<std::vector<Word>> Parse(std::string_view entry) {
    std::u32string text = ReadText(entry);
    while (!text.empty() && (text.front() == U' ' || text.front() == U'\t')) text.erase(0, 1);
    while (!text.empty() && (text.back() == U' ' || text.back() == U'\t')) text.pop_back();
    if (text.empty()) return {};
    std::vector<std::u32string> words;
    bool openStart = false, openEnd = false;
    // One letter or digit followed by two or more stars is a censored word whose stars are matched
    // literally: "f**" is a three-character word, while "f*" is an f with an open end.
    const bool censored = text.size() >= 3 && IsLetterOrDigit(text[0]) &&
                          std::all_of(text.begin() + 1, text.end(), [](char32_t c) { return c == U'*'; });
    if (censored) {
      words.push_back(text);
    } else {
      std::size_t a = 0, b = text.size();
      while (a < b && text[a] == U'*') ++a;
      while (b > a && text[b - 1] == U'*') --b;
      // Nothing but stars would match every word, so such an entry yields no variants and is
      // ignored.
      if (a == b) return {};
      openStart = a > 0;
      openEnd = b < text.size();
      text = text.substr(a, b - a);
      for (const auto& [from, to] : Tokens(text, How::Stars)) {
        const std::u32string token = text.substr(from, to - from);
        // A token with digits but no letter is cut at everything else and keeps its digits:
        // "50*20" gives the words "50" and "20", with no digit turned into a letter.
        if (!HasLetter(token) && HasDigit(token)) {
          for (const auto& [f, t] : Tokens(token, How::AsWritten)) words.push_back(token.substr(f, t - f));
        } else {
          words.push_back(WithStandIns(token));
        }
      }
      if (words.empty()) return {};
    }
    for (const auto& word : words) {
      // One word over 64 characters drops the whole entry; Edges gives no readings to words over
      // the same length.
      if (word.size() > 64) return {};
    }
    std::u32string all;
    // The words are joined before their 1s are read, so the limit of three applies to the whole
    // entry and not to each word. Each way keeps the length, which lets the loop below cut the
    // words apart again by size.
    for (const auto& word : words) all += word;
    std::vector<std::vector<Word>> variants;
    for (const std::u32string& way : OnesBothWays(all)) {
      std::vector<Word> variant;
      std::size_t at = 0;
      for (const auto& word : words) {
        variant.push_back(Runs(way.substr(at, word.size())));
        at += word.size();
      }
      // The outer stars belong to the entry's ends; in a one-word entry, front and back are the
      // same word and can carry both flags.
      variant.front().openStart = openStart;
      variant.back().openEnd = openEnd;
      variants.push_back(variant);
    }
    return variants;
  }

  Rules(const StringList& entryList, const StringList& allowedList) {
    for (std::size_t i = 0; i < entryList.size(); ++i) {
      const auto variants = Parse(entryList[i]);
      if (variants.empty()) continue;
      entries.emplace_back(variants, i);
      for (const auto& variant : variants) {
        for (const Word& word : variant) stars = stars || word.letters.find(U'*') != std::u32string::npos;
      }
    }
    for (const std::string& one : allowedList) {
      // An allowed phrase is taken apart: "new york" allows "new" and "york" each on its own.
      // Their stars stay in force.
      for (const auto& variant : Parse(one)) allowed.insert(allowed.end(), variant.begin(), variant.end());
    }
  }

  bool IsCommon(const Word& word) const {
    // The key finds words with the same letters; the counts are then compared, so a drawn-out form
    // of a common word is common too.
    const auto [first, last] = Common().equal_range(word.letters);
    return std::any_of(first, last, [&](const auto& one) { return MatchesClosed(one.second, word); });
  }
  bool IsAllowed(const Word& word) const {
    return std::any_of(allowed.begin(), allowed.end(), [&](const Word& a) { return Matches(a, word); });
  }
  // Whether the word is a one-word entry's letters, its stars aside.
  bool IsListed(const Word& word) const {
    for (const auto& [variants, index] : entries) {
      for (const auto& variant : variants) {
        if (variant.size() == 1 && MatchesClosed(variant.front(), word)) return true;
      }
    }
    return false;
  }

  // A word of the line, as it reads (every way its 1s read), spanning the
  // line's words [begin, end).
  struct Edge {
    std::size_t begin, end;
    // Empty when the word is too long, or is a bare number in a reading other than AsWritten. The
    // edge still exists but matches nothing, so a phrase cannot pass over it.
    std::vector<Word> readings;
  };

  std::vector<Edge> Edges(const std::u32string& text, How how, std::size_t& wordCount) const {
    const auto tokens = Tokens(text, how);
    auto gap = [&](std::size_t t) {
      return text.substr(tokens[t].second, tokens[t + 1].first - tokens[t].second);
    };
    auto isSplit = [](char32_t c) { return std::u32string_view(U" .-_*,/~'").find(c) != std::u32string_view::npos; };
    auto isJoin = [](char32_t c) { return std::u32string_view(U".-_*~/").find(c) != std::u32string_view::npos; };
    std::vector<std::u32string> words;
    std::vector<bool> joins;
    for (std::size_t t = 0; t < tokens.size();) {
      std::size_t last = t;
      auto single = [&](std::size_t k) { return tokens[k].second - tokens[k].first == 1; };
      // Characters spelled apart are gathered into one word: "s p a m" becomes "spam". The chain
      // ends at a longer token, at a gap of more than three characters, or at a gap holding any
      // character that isSplit refuses.
      while (single(last) && last + 1 < tokens.size() && single(last + 1)) {
        const std::u32string between = gap(last);
        if (between.size() > 3 || !std::all_of(between.begin(), between.end(), isSplit)) break;
        ++last;
      }
      std::u32string word;
      for (std::size_t k = t; k <= last; ++k) word += text.substr(tokens[k].first, tokens[k].second - tokens[k].first);
      words.push_back(word);
      // True when exactly one joining character separates this word from the next; a space, comma
      // or apostrophe does not join.
      joins.push_back(last + 1 < tokens.size() && gap(last).size() == 1 && isJoin(gap(last)[0]));
      t = last + 1;
    }
    wordCount = words.size();
    std::vector<Edge> edges;
    auto read = [&](const std::u32string& raw) {
      std::vector<Word> readings;
      if (raw.size() > 64) return readings;
      std::u32string letters = raw;
      if (how != How::AsWritten) {
        // Bare numbers are matched only as written; here their digits could turn into letters and
        // spell a word.
        if (!HasLetter(raw) && HasDigit(raw)) return readings;
        letters = WithStandIns(raw);
      }
      for (const std::u32string& way : OnesBothWays(letters)) {
        Word word = Runs(way);
        if (std::any_of(word.counts.begin(), word.counts.end(), [](int c) { return c >= 3; })) {
          Word capped = word;
          // A drawn-out run could stand for a single letter or a double one. If "good" is common,
          // "gooood" is taken as "good" and no longer matches an entry "god", whose single o would
          // otherwise accept a run of four.
          for (int& c : capped.counts) c = std::min(c, 2);
          if (IsCommon(capped)) word = capped;
        }
        readings.push_back(word);
      }
      return readings;
    };
    for (std::size_t w = 0; w < words.size(); ++w) {
      edges.push_back({w, w + 1, read(words[w])});
      // Only an isolated pair is also read as one word: "ba-d" adds "bad", but "one-two-three"
      // joins nothing, since each pair has a further join beside it.
      const bool chained = (w > 0 && joins[w - 1]) || (w + 2 < words.size() && joins[w + 1]);
      if (w + 1 < words.size() && joins[w] && !chained) edges.push_back({w, w + 2, read(words[w] + words[w + 1])});
    }
    return edges;
  }

  std::set<std::size_t> Find(std::string_view line) const {
    std::set<std::size_t> found;
    const std::u32string text = ReadText(line);
    std::vector<How> readings{How::AsWritten, How::StandIns};
    if (stars) readings.push_back(How::Stars);
    for (const How how : readings) {
      std::size_t wordCount = 0;
      const std::vector<Edge> edges = Edges(text, how, wordCount);
      auto allowedEdge = [&](const Edge& edge) {
        return std::any_of(edge.readings.begin(), edge.readings.end(), [&](const Word& w) { return IsAllowed(w); });
      };
      for (const auto& [variants, index] : entries) {
        for (const auto& variant : variants) {
          // reach[i]: the line's words where the entry's first i words can end.
          std::vector<std::set<std::size_t>> reach(variant.size() + 1);
          // An entry may start at any word. Each later step takes only edges that begin where the
          // previous one ended, so the entry's words must follow each other without a gap.
          for (std::size_t p = 0; p < wordCount; ++p) reach[0].insert(p);
          for (std::size_t i = 0; i < variant.size(); ++i) {
            for (const Edge& edge : edges) {
              if (!reach[i].count(edge.begin)) continue;
              const bool any = std::any_of(edge.readings.begin(), edge.readings.end(),
                                           [&](const Word& w) { return Matches(variant[i], w); });
              if (!any) continue;
              // The allowed list spares only one-word entries; a phrase still matches through an
              // allowed word.
              if (variant.size() == 1 && allowedEdge(edge)) continue;
              reach[i + 1].insert(edge.end);
            }
          }
          if (!reach[variant.size()].empty()) found.insert(index);
        }
      }
      // Words run together.
      for (const Edge& edge : edges) {
        if (allowedEdge(edge)) continue;
        for (const Word& word : edge.readings) {
          // Fewer than two runs leave no place to split, and a common word is not picked apart.
          if (word.letters.size() < 2 || IsCommon(word)) continue;
          for (std::size_t split = 1; split < word.letters.size(); ++split) {
            const Word before = Part(word, 0, split), after = Part(word, split, word.letters.size());
            for (const auto& [variants, index] : entries) {
              for (const auto& variant : variants) {
                if (variant.size() != 1) continue;
                // The entry comes first here, and the rest must be listed or a common word of
                // three or more characters. With the entry "spam", "spambot" is found if "bot" is
                // common, but "spamit" is not found merely because "it" is.
                if (MatchesClosed(variant[0], before) && !IsAllowed(before) &&
                    (IsListed(after) || (Length(after) >= 3 && IsCommon(after)))) {
                  found.insert(index);
                }
                // With the entry at the end, a common word of any length before it is enough:
                // "myspam" is found if "my" is common.
                if (MatchesClosed(variant[0], after) && !IsAllowed(after) &&
                    (IsListed(before) || IsCommon(before))) {
                  found.insert(index);
                }
              }
            }
          }
        }
      }
    }
    return found;
  }
};

}  // namespace vornic::plain
