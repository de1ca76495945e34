#include "commands/word_matcher.h"

#include <algorithm>
#include <array>

#include "state/text.h"

namespace vornic {
namespace {

// Stands for a "1" read with the stand-ins: an i or an l.
constexpr char32_t kOne = 0xE001;
// Only so many of a word's 1s are read both ways (each doubles the
// readings); the rest are read as i.
constexpr int kOnesReadBothWays = 3;
// Longer words are no word anyone is warned for, and are passed over.
constexpr std::size_t kLongestWord = 64;

// Base letters of the lower-case letters U+00E0 to U+017F ("." for none).
constexpr std::u32string_view kBaseLetters =
    U"aaaaaa.ceeeeiiii.nooooo.ouuuuy.y"   // U+00E0
    U"aaaaaaccccccccdd"                   // U+0100
    U"ddeeeeeeeeeegggg"                   // U+0110
    U"gggghhhhiiiiiiii"                   // U+0120
    U"ii..jjkkklllllll"                   // U+0130
    U"lllnnnnnnn..oooo"                   // U+0140
    U"oo..rrrrrrssssss"                   // U+0150
    U"ssttttttuuuuuuuu"                   // U+0160
    U"uuuuwwyyyzzzzzzs";                  // U+0170
static_assert(kBaseLetters.size() == 0x180 - 0xE0);

// A lower-case letter as its base letter.
char32_t BaseLetter(char32_t c) {
  if (c >= 0xE0 && c <= 0x17F) {
    const char32_t base = kBaseLetters[c - 0xE0];
    if (base != U'.') return base;
  }
  return c;
}

char32_t Fold(char32_t c) {
  c = LowerCodePoint(c);
  if (c >= 0xE0 && c <= 0x17F) {
    const char32_t base = kBaseLetters[c - 0xE0];
    if (base != U'.') return base;
  }
  return c;
}

bool IsLetterOrDigit(char32_t c) {
  if (c < 0x80) return (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9');
  // Letters of every script, but for signs and punctuation beyond ASCII
  // and bytes that are no character (DecodeUtf8 gives them from 0x110000).
  if (c < 0xC0 || c == 0xD7 || c == 0xF7 || c >= 0x110000) return false;
  if (c >= 0x2000 && c <= 0x2BFF) return false;
  if (c >= 0x3000 && c <= 0x303F) return false;
  return true;
}

// A stand-in's letter, or 0 for a character that is none.
char32_t StandIn(char32_t c) {
  switch (c) {
    case U'0': return U'o';
    case U'1': return kOne;
    case U'3': return U'e';
    case U'4': return U'a';
    case U'5': return U's';
    case U'7': return U't';
    case U'@': return U'a';
    case U'$': return U's';
    case U'!': return U'i';
    case U'|': return U'l';
  }
  return 0;
}

// What sets apart the single characters of a word split up ("j.e.r.k").
bool IsSplitMark(char32_t c) {
  return c == U' ' || c == U'.' || c == U'-' || c == U'_' || c == U'*' || c == U',';
}

std::u32string FoldedText(std::string_view text) {
  std::u32string folded = DecodeUtf8(text);
  for (char32_t& c : folded) c = Fold(c);
  return folded;
}

}  // namespace

// --- building

void WordMatcher::Trie::Add(std::u32string_view letters, int pattern) {
  int node = 0;
  for (const char32_t letter : letters) {
    const auto [next, added] = nodes[node].next.try_emplace(letter, static_cast<int>(nodes.size()));
    if (added) nodes.emplace_back();
    node = next->second;
  }
  nodes[node].ends.push_back(pattern);
}

void WordMatcher::Index::Add(const Pattern& pattern, std::size_t entry) {
  const int id = static_cast<int>(patterns.size());
  patterns.push_back(pattern);
  entryOf.push_back(entry);
  const PatternWord& first = pattern.words.front();
  const std::u32string& letters = first.runs.letters;
  if (first.openStart && first.openEnd) {
    openBoth.Add(letters, id);
  } else if (first.openStart) {
    openStart.Add(std::u32string(letters.rbegin(), letters.rend()), id);
  } else if (first.openEnd) {
    openEnd.Add(letters, id);
  } else {
    const std::size_t hash = std::hash<std::u32string_view>{}(letters);
    whole[hash].push_back(id);
    const std::size_t bit = hash % kFilterBits;
    filter[bit / 64] |= std::uint64_t{1} << (bit % 64);
  }
}

namespace {

template <typename Runs>
Runs RunsOf(std::u32string_view letters) {
  Runs runs;
  for (const char32_t letter : letters) {
    if (!runs.letters.empty() && runs.letters.back() == letter) {
      ++runs.counts.back();
    } else {
      runs.letters.push_back(letter);
      runs.counts.push_back(1);
    }
  }
  return runs;
}

}  // namespace

WordMatcher::Pattern WordMatcher::Parse(std::string_view entry) {
  std::u32string text = FoldedText(TrimBlanks(entry));
  Pattern pattern;
  const std::size_t first = text.find_first_not_of(U'*');
  if (first == std::u32string::npos) return pattern;  // nothing but stars
  const std::size_t last = text.find_last_not_of(U'*');
  const bool openStart = first > 0, openEnd = last + 1 < text.size();
  text = text.substr(first, last + 1 - first);
  std::u32string word;
  auto flush = [&] {
    if (!word.empty() && word.size() <= kLongestWord) {
      pattern.words.push_back({RunsOf<Runs>(word), false, false});
    }
    word.clear();
  };
  for (const char32_t c : text) {
    if (IsLetterOrDigit(c)) {
      word += c;
    } else {
      flush();
    }
  }
  flush();
  if (pattern.words.empty()) return pattern;
  pattern.words.front().openStart = openStart;
  pattern.words.back().openEnd = openEnd;
  return pattern;
}

WordMatcher::WordMatcher(const StringList& entries, const StringList& allowed) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Pattern pattern = Parse(entries[i]);
    if (!pattern.words.empty()) entries_.Add(pattern, i);
  }
  // Each word of an allowed entry is an allowed word of its own.
  for (std::size_t i = 0; i < allowed.size(); ++i) {
    for (const PatternWord& word : Parse(allowed[i]).words) allowed_.Add({{word}}, i);
  }
}

// --- reading a line

bool WordMatcher::Matches(const PatternWord& pattern, const RunsView& word, std::size_t at) {
  const std::size_t n = pattern.runs.letters.size();
  if (at + n > word.letters.size()) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (word.letters[at + i] != pattern.runs.letters[i]) return false;
    if (word.counts[at + i] < pattern.runs.counts[i]) return false;
  }
  return true;
}

namespace {

// Whether a pattern word stands in a word of the line: at its start unless
// open at its start, at its end unless open at its end.
template <typename PatternWord, typename RunsView, typename MatchesAt>
bool MatchesSomewhere(const PatternWord& pattern, const RunsView& word, MatchesAt matchesAt) {
  const std::size_t n = pattern.runs.letters.size(), m = word.letters.size();
  if (n > m) return false;
  if (!pattern.openStart && !pattern.openEnd) return n == m && matchesAt(0);
  if (!pattern.openStart) return matchesAt(0);
  if (!pattern.openEnd) return matchesAt(m - n);
  for (std::size_t at = 0; at + n <= m; ++at) {
    if (matchesAt(at)) return true;
  }
  return false;
}

}  // namespace

template <typename Found>
void WordMatcher::Index::FirstWordMatches(const RunsView& word, std::size_t hash,
                                          Found found) const {
  auto check = [&](int id) {
    const PatternWord& first = patterns[id].words.front();
    if (MatchesSomewhere(first, word, [&](std::size_t at) { return Matches(first, word, at); })) {
      found(id);
    }
  };
  const std::u32string_view letters = word.letters;
  if (MayBeWhole(hash)) {
    if (const auto same = whole.find(hash); same != whole.end()) {
      for (const int id : same->second) check(id);
    }
  }
  auto walk = [&](const Trie& trie, auto begin, auto end) {
    int node = 0;
    for (auto letter = begin; letter != end; ++letter) {
      const auto next = trie.nodes[node].next.find(*letter);
      if (next == trie.nodes[node].next.end()) return;
      node = next->second;
      for (const int id : trie.nodes[node].ends) check(id);
    }
  };
  walk(openEnd, letters.begin(), letters.end());
  walk(openStart, letters.rbegin(), letters.rend());
  if (openBoth.nodes.size() > 1) {
    for (auto start = letters.begin(); start != letters.end(); ++start) {
      walk(openBoth, start, letters.end());
    }
  }
}

void WordMatcher::ReadWords(const std::u32string& text, bool standIns, LineWords& words) {
  words.letters.clear();
  words.counts.clear();
  words.readings.clear();
  words.hashes.clear();
  words.firstReading.assign(1, 0);
  words.letters.reserve(text.size());
  words.counts.reserve(text.size());
  // Which characters are part of a word: letters and digits, and with the
  // stand-ins the symbols that stand for letters, but for a "!" that ends
  // a word: that is an exclamation ("jerk!"), not an i ("sh!t").
  std::vector<char>& inWord = words.inWord;
  inWord.assign(text.size() + 1, 0);
  for (std::size_t i = text.size(); i-- > 0;) {
    const char32_t c = text[i];
    inWord[i] = IsLetterOrDigit(c) || (standIns && StandIn(c) && (c != U'!' || inWord[i + 1]));
  }
  // The line's words, as where each begins and ends.
  auto& tokens = words.tokens;
  tokens.clear();
  for (std::size_t i = 0; i < text.size();) {
    if (!inWord[i]) {
      ++i;
      continue;
    }
    const std::size_t begin = i;
    while (i < text.size() && inWord[i]) ++i;
    tokens.emplace_back(begin, i);
  }
  auto single = [&](std::size_t t) { return tokens[t].second - tokens[t].first == 1; };
  std::u32string& word = words.word;
  for (std::size_t t = 0; t < tokens.size();) {
    // Single characters set apart by one mark each read as one word.
    std::size_t last = t;
    while (single(last) && last + 1 < tokens.size() && single(last + 1) &&
           tokens[last + 1].first == tokens[last].second + 1 &&
           IsSplitMark(text[tokens[last].second])) {
      ++last;
    }
    word.clear();
    for (std::size_t k = t; k <= last; ++k) {
      word.append(text, tokens[k].first, tokens[k].second - tokens[k].first);
    }
    t = last + 1;
    if (word.size() <= kLongestWord) {
      if (standIns) {
        for (char32_t& c : word) {
          if (const char32_t letter = StandIn(c)) c = letter;
        }
      }
      const int ones = static_cast<int>(std::min<std::ptrdiff_t>(
          std::count(word.begin(), word.end(), kOne), kOnesReadBothWays));
      for (int choice = 0; choice < (1 << ones); ++choice) {
        const auto begin = static_cast<std::uint32_t>(words.letters.size());
        int one = 0;
        for (char32_t c : word) {
          if (c == kOne) {
            c = (one < ones && (choice >> one & 1)) ? U'l' : U'i';
            ++one;
          }
          if (words.letters.size() > begin && words.letters.back() == c) {
            ++words.counts.back();
          } else {
            words.letters.push_back(c);
            words.counts.push_back(1);
          }
        }
        const auto size = static_cast<std::uint32_t>(words.letters.size()) - begin;
        words.readings.emplace_back(begin, size);
        words.hashes.push_back(std::hash<std::u32string_view>{}(
            std::u32string_view(words.letters).substr(begin, size)));
      }
    }
    words.firstReading.push_back(static_cast<std::uint32_t>(words.readings.size()));
  }
}

bool WordMatcher::Allowed(const LineWords& words, std::size_t word) const {
  if (allowed_.patterns.empty()) return false;
  bool allowed = false;
  for (std::size_t r = words.firstReading[word]; r < words.firstReading[word + 1] && !allowed; ++r) {
    allowed_.FirstWordMatches(words.Reading(r), words.hashes[r], [&](int) { allowed = true; });
  }
  return allowed;
}

void WordMatcher::FindIn(const LineWords& words, std::vector<std::size_t>& found) const {
  const std::size_t count = words.WordCount();
  std::vector<bool> allowed(count);
  for (std::size_t t = 0; t < count; ++t) allowed[t] = Allowed(words, t);
  // Whether word `t` of the line, in one of its readings, is the pattern word.
  auto wordIs = [&](std::size_t t, const PatternWord& pattern) {
    if (t >= count || allowed[t]) return false;
    for (std::size_t r = words.firstReading[t]; r < words.firstReading[t + 1]; ++r) {
      const RunsView reading = words.Reading(r);
      if (MatchesSomewhere(pattern, reading,
                           [&](std::size_t at) { return Matches(pattern, reading, at); })) {
        return true;
      }
    }
    return false;
  };
  for (std::size_t t = 0; t < count; ++t) {
    if (allowed[t]) continue;
    for (std::size_t r = words.firstReading[t]; r < words.firstReading[t + 1]; ++r) {
      entries_.FirstWordMatches(words.Reading(r), words.hashes[r], [&](int id) {
        const std::size_t entry = entries_.entryOf[id];
        if (std::find(found.begin(), found.end(), entry) != found.end()) return;
        const Pattern& pattern = entries_.patterns[id];
        for (std::size_t k = 1; k < pattern.words.size(); ++k) {
          if (!wordIs(t + k, pattern.words[k])) return;
        }
        found.push_back(entry);
      });
    }
  }
}

std::vector<std::size_t> WordMatcher::Find(std::string_view line) const {
  if (entries_.patterns.empty()) return {};
  return FindLowered(DecodeUtf8(LowerText(line)));
}

std::vector<std::size_t> WordMatcher::FindLowered(std::u32string_view lowered) const {
  if (entries_.patterns.empty()) return {};
  std::u32string& folded = scratch_.folded;
  folded.assign(lowered);
  for (char32_t& c : folded) c = BaseLetter(c);
  // The entries found, each once: few (a word of the line finds a few at
  // most), and never a flag for every entry, which would cost every line.
  std::vector<std::size_t> found;
  LineWords& words = scratch_;
  ReadWords(folded, false, words);
  FindIn(words, found);
  // Without a stand-in the line reads the same both ways: once is enough.
  if (std::any_of(folded.begin(), folded.end(), [](char32_t c) { return StandIn(c) != 0; })) {
    ReadWords(folded, true, words);
    FindIn(words, found);
  }
  std::sort(found.begin(), found.end());
  return found;
}

namespace {

// What each ASCII character is to a line's key: 0 no part of a word, "!"
// for itself (an i inside a word only), else the letter it counts as.
constexpr std::array<char, 128> kAsciiKeyLetters = [] {
  std::array<char, 128> letters{};
  for (char c = 'a'; c <= 'z'; ++c) letters[static_cast<std::size_t>(c)] = c;
  for (char c = '0'; c <= '9'; ++c) letters[static_cast<std::size_t>(c)] = c;
  for (const auto& [standIn, letter] : {std::pair{'0', 'o'}, {'1', 'i'}, {'3', 'e'}, {'4', 'a'},
                                        {'5', 's'}, {'7', 't'}, {'@', 'a'}, {'$', 's'},
                                        {'!', '!'}, {'|', 'i'}, {'l', 'i'}}) {
    letters[static_cast<std::size_t>(standIn)] = letter;
  }
  return letters;
}();

}  // namespace

WordMatcher::SameLineKey WordMatcher::SameLineKeyOf(std::u32string_view lowered) {
  SameLineKey key;
  key.hash = 14695981039346656037u;  // FNV-1a
  char32_t last = 0;
  // Backwards, so that a "!" knows whether a word goes on after it.
  bool wordGoesOn = false;
  for (std::size_t i = lowered.size(); i-- > 0;) {
    char32_t c = lowered[i];
    if (c < 0x80) {
      c = static_cast<char32_t>(kAsciiKeyLetters[c]);
      if (c == U'!') c = wordGoesOn ? U'i' : 0;
      wordGoesOn = c != 0;
      if (!wordGoesOn) continue;
    } else {
      c = BaseLetter(c);
      wordGoesOn = IsLetterOrDigit(c);
      if (!wordGoesOn) continue;
      if (c == U'l') c = U'i';
    }
    if (c == last) continue;
    last = c;
    ++key.letters;
    key.hash = (key.hash ^ c) * 1099511628211u;
  }
  return key;
}

std::vector<std::u32string> WordMatcher::Readings(std::string_view line) const {
  const std::u32string folded = FoldedText(line);
  std::vector<std::u32string> readings;
  for (const bool standIns : {false, true}) {
    LineWords words;
    ReadWords(folded, standIns, words);
    std::u32string joined;
    for (std::size_t t = 0; t < words.WordCount(); ++t) {
      if (words.firstReading[t] == words.firstReading[t + 1]) continue;
      if (!joined.empty()) joined += U' ';
      const RunsView first = words.Reading(words.firstReading[t]);
      for (std::size_t i = 0; i < first.letters.size(); ++i) {
        joined.append(static_cast<std::size_t>(first.counts[i]), first.letters[i]);
      }
    }
    if (readings.empty() || readings.back() != joined) readings.push_back(std::move(joined));
  }
  return readings;
}

}  // namespace vornic
