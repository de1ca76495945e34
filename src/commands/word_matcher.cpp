#include "commands/word_matcher.h"

#include <algorithm>
#include <array>

#include "commands/common_words.h"
#include "commands/word_reading.h"
#include "commands/word_set.h"
#include "state/text.h"

namespace vornic {
namespace {

// Only so many of a word's 1s are read both ways (each doubles the
// readings); the rest are read as i.
constexpr int kOnesReadBothWays = 3;
// Longer words are no word anyone is warned for, and are passed over.
constexpr std::size_t kLongestWord = 64;

// The ways a line is read: as written; with the stand-ins as letters; and,
// where an entry has a word with a "*" inside, with stars as characters.
enum class Reading { AsWritten, StandIns, Stars };

// What sets apart the single characters of a word split up ("j.e.r.k").
bool IsSplitMark(char32_t c) {
  switch (c) {
    case U' ': case U'.': case U'-': case U'_': case U'*': case U',': case U'/': case U'~':
    case U'\'':
      return true;
  }
  return false;
}

// What breaks a word in two ("sh.it"): not a blank, which parts words,
// nor an apostrophe or a comma, which part them in ordinary writing
// ("he'll", "yes,it").
bool IsJoinMark(char32_t c) {
  switch (c) {
    case U'.': case U'-': case U'_': case U'*': case U'~': case U'/':
      return true;
  }
  return false;
}

// The lowered text as the rules read it (word_reading.h), without the
// characters the room does not show.
void ReadText(std::u32string_view lowered, std::u32string& text) {
  text.clear();
  for (const char32_t c : lowered) {
    if (const char32_t read = ReadCharacter(c)) text.push_back(read);
  }
}

// Which characters are part of a word: letters and digits; in the second
// reading the stand-ins too, but for a "!" that ends a word, which is an
// exclamation ("jerk!"), not an i ("sh!t"); in the third the stars too.
void MarkWordCharacters(std::u32string_view text, Reading how, std::vector<char>& inWord) {
  inWord.assign(text.size() + 1, 0);
  for (std::size_t i = text.size(); i-- > 0;) {
    const char32_t c = text[i];
    bool in = IsLetterOrDigit(c);
    if (!in && how != Reading::AsWritten) {
      in = StandInLetter(c) != 0 && (c != U'!' || inWord[i + 1]);
    }
    if (!in && how == Reading::Stars) in = c == U'*';
    inWord[i] = in;
  }
}

// The words of `text` as where each begins and ends.
void Tokens(std::u32string_view text, const std::vector<char>& inWord,
            std::vector<std::pair<std::uint32_t, std::uint32_t>>& tokens) {
  tokens.clear();
  for (std::size_t i = 0; i < text.size();) {
    if (!inWord[i]) {
      ++i;
      continue;
    }
    const std::size_t begin = i;
    while (i < text.size() && inWord[i]) ++i;
    tokens.emplace_back(static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(i));
  }
}

bool HoldsLetter(std::u32string_view word) { return std::any_of(word.begin(), word.end(), IsLetter); }
bool HoldsDigit(std::u32string_view word) { return std::any_of(word.begin(), word.end(), IsAsciiDigit); }

// The letters a word stands for in a reading, into `letters`: with the
// stand-ins, in a word that holds a letter or no digit. False for a word
// that reads as nothing there: too long, or, with the stand-ins, a number
// (as written it is read as one: "455" is no "ass").
bool WordLetters(std::u32string_view raw, Reading how, std::u32string& letters) {
  if (raw.size() > kLongestWord) return false;
  letters.assign(raw);
  if (how == Reading::AsWritten) return true;
  if (!HoldsLetter(raw) && HoldsDigit(raw)) return false;
  for (char32_t& c : letters) {
    if (const char32_t letter = StandInLetter(c)) c = letter;
  }
  return true;
}

// Calls `read(variant)` for each way the word's 1s and |s read: the first
// kOnesReadBothWays of them as i and as l, the rest as i.
template <typename Read>
void ForEachVariant(std::u32string_view letters, std::u32string& variant, Read read) {
  const int ones = static_cast<int>(std::min<std::ptrdiff_t>(
      std::count(letters.begin(), letters.end(), kOne), kOnesReadBothWays));
  for (int choice = 0; choice < (1 << ones); ++choice) {
    variant.assign(letters);
    int one = 0;
    for (char32_t& c : variant) {
      if (c != kOne) continue;
      c = (one < ones && (choice >> one & 1)) ? U'l' : U'i';
      ++one;
    }
    read(std::u32string_view(variant));
  }
}

// An entry's words (or an allowed word's, or a common word's), read as a
// line's are: one list of words for each way its 1s read. None for an
// entry that finds nothing by its words: blank, only stars, or with a word
// too long for any line.
std::vector<std::vector<Word>> ParseEntry(std::string_view entry) {
  std::u32string lowered = DecodeUtf8(entry);
  for (char32_t& c : lowered) c = LowerCodePoint(c);
  std::u32string text;
  ReadText(lowered, text);
  const std::size_t begin = text.find_first_not_of(U" \t");
  if (begin == std::u32string::npos) return {};
  text = text.substr(begin, text.find_last_not_of(U" \t") + 1 - begin);

  std::vector<std::u32string> words;
  bool openStart = false, openEnd = false;
  if (text.size() >= 3 && IsLetterOrDigit(text[0]) &&
      text.find_first_not_of(U'*', 1) == std::u32string::npos) {
    // One letter and stars, as owners censor a word ("f***"): the stars
    // are its characters; read as a run-on "f*" it would catch every word
    // of that letter.
    words.push_back(text);
  } else {
    const std::size_t first = text.find_first_not_of(U'*');
    if (first == std::u32string::npos) return {};  // nothing but stars
    const std::size_t last = text.find_last_not_of(U'*');
    openStart = first > 0;
    openEnd = last + 1 < text.size();
    text = text.substr(first, last + 1 - first);
    std::vector<char> inWord;
    MarkWordCharacters(text, Reading::Stars, inWord);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> tokens;
    Tokens(text, inWord, tokens);
    std::u32string letters;
    for (const auto& [from, to] : tokens) {
      const std::u32string_view token = std::u32string_view(text).substr(from, to - from);
      if (!HoldsLetter(token) && HoldsDigit(token)) {
        // A number stays a number, and its symbols part it, as a line's.
        std::vector<char> inNumber;
        MarkWordCharacters(token, Reading::AsWritten, inNumber);
        std::vector<std::pair<std::uint32_t, std::uint32_t>> digits;
        Tokens(token, inNumber, digits);
        for (const auto& [a, b] : digits) words.emplace_back(token.substr(a, b - a));
        continue;
      }
      if (!WordLetters(token, Reading::Stars, letters)) return {};
      words.push_back(letters);
    }
    if (words.empty()) return {};
  }
  if (std::any_of(words.begin(), words.end(),
                  [](const std::u32string& word) { return word.size() > kLongestWord; })) {
    return {};
  }

  // The 1s of all its words read both ways together, as in one word.
  std::u32string joined;
  for (const std::u32string& word : words) joined += word;
  std::vector<std::vector<Word>> variants;
  std::u32string variant;
  ForEachVariant(joined, variant, [&](std::u32string_view all) {
    std::vector<Word> pattern;
    std::size_t at = 0;
    for (const std::u32string& word : words) {
      pattern.push_back(RunsOf(all.substr(at, word.size()), !HoldsLetter(word)));
      at += word.size();
    }
    pattern.front().openStart = openStart;
    pattern.back().openEnd = openEnd;
    variants.push_back(std::move(pattern));
  });
  return variants;
}

// The common words (common_words.h) as read, each closed at both ends,
// with its place in the file.
const std::vector<std::pair<Word, std::size_t>>& CommonWordList() {
  static const std::vector<std::pair<Word, std::size_t>> list = [] {
    std::vector<std::pair<Word, std::size_t>> list;
    const std::vector<std::string_view>& words = CommonWords();
    for (std::size_t i = 0; i < words.size(); ++i) {
      for (const std::vector<Word>& variant : ParseEntry(words[i])) {
        for (Word word : variant) {
          word.openStart = word.openEnd = false;
          list.emplace_back(std::move(word), i);
        }
      }
    }
    return list;
  }();
  return list;
}

const WordSet& CommonSet() {
  static const WordSet set = [] {
    WordSet set;
    for (const auto& [word, i] : CommonWordList()) set.Add(word, static_cast<int>(i));
    set.Finish();
    return set;
  }();
  return set;
}

bool IsCommon(RunsView word) { return CommonSet().HoldsClosed(word, LettersHash(word.letters)); }

}  // namespace

// --- the index

struct WordMatcher::Index {
  // A node stands for the first words of some entries: the root for none.
  struct Node {
    std::vector<std::size_t> entries;  // those that end here, by their list index
    int depth = 0;                     // how many words lead here
    int next = -1;                     // the set of the words that may follow, or -1
  };
  std::vector<Node> nodes{1};
  std::vector<Word> wordOf{Word{}};  // the word that leads to each node
  std::vector<WordSet> sets;
  // The one-word entries' letters, forward and reversed, for the words
  // run together ("youjerk"): each ends at the entry's node.
  LetterTrie singleForward, singleBackward;
  WordSet allowed;
  bool starWords = false;  // whether the third reading is ever needed

  void Add(const std::vector<Word>& words, std::size_t entry);

  // --- a line, kept from line to line so that a line costs no new buffers
  struct Edge {
    std::uint32_t begin, end;  // the line's words it spans: one, or two read as one
    std::uint32_t firstReading, readings;
    signed char allowed = -1;  // not asked yet
    // An earlier edge of the same characters, whose readings, finds and
    // the nodes they reach from the root are this one's too; or -1.
    std::int32_t same = -1;
    std::uint32_t firstFromRoot = 0, fromRoot = 0;  // into Scratch::fromRoot
  };
  struct Scratch {
    std::u32string text;
    std::vector<char> inWord;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> tokens;
    std::u32string raw;  // the characters of single letters joined, back to back
    std::vector<std::u32string_view> words;  // of the text, or of raw
    std::vector<char> joinsNext;  // word w and w + 1 may be one word broken in two
    std::u32string runLetters;  // the readings' runs, back to back
    std::vector<RunCount> runCounts, capped;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> readings;  // into runLetters
    std::vector<std::size_t> hashes;
    std::vector<Edge> edges;  // by where they begin, each word's own first
    // The edges by a hash of their characters, to read a word said again in
    // the line once: spam repeats itself.
    std::vector<std::uint32_t> seen;
    std::vector<int> fromRoot;  // the nodes with followers each edge reached from the root
    std::vector<std::vector<int>> active;  // the nodes reached at each word
    std::vector<std::uint64_t> activeStamp;
    std::vector<std::uint32_t> foundStamp;
    std::uint32_t line = 0, pass = 0;
    std::vector<std::size_t> found;
    std::vector<std::pair<std::size_t, int>> starts, ends;
    RunsView Reading(std::size_t r) const {
      return {std::u32string_view(runLetters).substr(readings[r].first, readings[r].second),
              runCounts.data() + readings[r].first};
    }
  };
  mutable Scratch scratch;

  void ReadLine(std::u32string_view text, Reading how) const;
  bool SameCharacters(const Edge& edge, std::u32string_view first, std::u32string_view second) const {
    const std::u32string_view a = scratch.words[edge.begin];
    const std::u32string_view b = edge.end == edge.begin + 2 ? scratch.words[edge.begin + 1] : std::u32string_view();
    if (a.size() + b.size() != first.size() + second.size()) return false;
    // The two as one text each, however each is cut.
    for (std::size_t i = 0; i < a.size() + b.size(); ++i) {
      const char32_t x = i < a.size() ? a[i] : b[i - a.size()];
      const char32_t y = i < first.size() ? first[i] : second[i - first.size()];
      if (x != y) return false;
    }
    return true;
  }
  // The readings of a word, or of two read as one (`second` not empty).
  void AddReadings(std::u32string_view first, std::u32string_view second, Reading how,
                   Edge& edge) const;
  bool EdgeAllowed(Edge& edge) const;
  bool PartAllowed(RunsView part) const;
  void FoundAt(int node) const;
  void FindIn() const;
  void FindRunTogether(Edge& edge, RunsView word, std::size_t hash) const;
  std::vector<std::size_t> FindLowered(std::u32string_view lowered) const;
  std::u32string Shown(bool joined) const;
};

void WordMatcher::Index::Add(const std::vector<Word>& words, std::size_t entry) {
  int node = 0;
  for (std::size_t k = 0; k < words.size(); ++k) {
    if (nodes[node].next < 0) {
      nodes[node].next = static_cast<int>(sets.size());
      sets.emplace_back();
    }
    const int fresh = static_cast<int>(nodes.size());
    const int child = sets[nodes[node].next].Add(words[k], fresh);
    if (child == fresh) {
      nodes.push_back({{}, static_cast<int>(k + 1), -1});
      wordOf.push_back(words[k]);
    }
    node = child;
    starWords = starWords || words[k].letters.find(U'*') != std::u32string::npos;
  }
  if (words.size() == 1 && nodes[node].entries.empty()) {
    const std::u32string& letters = words.front().letters;
    singleForward.Add(letters, node);
    singleBackward.Add(std::u32string(letters.rbegin(), letters.rend()), node);
  }
  nodes[node].entries.push_back(entry);
}

WordMatcher::WordMatcher() : index_(std::make_unique<Index>()) {}
WordMatcher::WordMatcher(WordMatcher&&) noexcept = default;
WordMatcher& WordMatcher::operator=(WordMatcher&&) noexcept = default;
WordMatcher::~WordMatcher() = default;

WordMatcher::WordMatcher(const StringList& entries, const StringList& allowed)
    : index_(std::make_unique<Index>()) {
  Index& index = *index_;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    for (const std::vector<Word>& words : ParseEntry(entries[i])) index.Add(words, i);
  }
  // Each word of an allowed entry is an allowed word of its own.
  for (std::size_t i = 0; i < allowed.size(); ++i) {
    for (const std::vector<Word>& words : ParseEntry(allowed[i])) {
      for (const Word& word : words) index.allowed.Add(word, static_cast<int>(i));
    }
  }
  for (WordSet& set : index.sets) set.Finish();
  index.allowed.Finish();
  index.scratch.activeStamp.assign(index.nodes.size(), 0);
  index.scratch.foundStamp.assign(index.nodes.size(), 0);
  CommonSet();  // made now, not at the first line
}

// --- reading a line

void WordMatcher::Index::AddReadings(std::u32string_view first, std::u32string_view second, Reading how,
                                     Edge& edge) const {
  Scratch& s = scratch;
  edge.firstReading = static_cast<std::uint32_t>(s.readings.size());
  edge.readings = 0;
  // As WordLetters and ForEachVariant read it, in one pass and without a
  // copy: this runs for every word of every line.
  if (first.size() + second.size() > kLongestWord) return;
  const std::u32string_view parts[] = {first, second};
  bool letter = false, digit = false, standsIn = false;
  int ones = 0;
  for (const std::u32string_view part : parts)
  for (const char32_t c : part) {
    letter = letter || IsLetter(c);
    digit = digit || IsAsciiDigit(c);
    if (how == Reading::AsWritten) continue;
    if (const char32_t standIn = StandInLetter(c)) {
      standsIn = true;
      ones += standIn == kOne;
    }
  }
  const bool standIns = how != Reading::AsWritten;
  if (standIns && !letter && digit) return;  // a number: read as written
  // A number's digits are each a run of their own ("100" is not "1000").
  const bool number = !letter && !standsIn;
  ones = std::min(ones, kOnesReadBothWays);
  for (int choice = 0; choice < (1 << ones); ++choice) {
    const auto begin = static_cast<std::uint32_t>(s.runLetters.size());
    bool drawnOut = false;
    int one = 0;
    for (const std::u32string_view part : parts)
    for (char32_t c : part) {
      if (standIns) {
        if (const char32_t standIn = StandInLetter(c)) c = standIn;
        if (c == kOne) {
          c = (one < ones && (choice >> one & 1)) ? U'l' : U'i';
          ++one;
        }
      }
      if (!number && s.runLetters.size() > begin && s.runLetters.back() == c) {
        RunCount& count = s.runCounts.back();
        if (count < 255) ++count;
        drawnOut = drawnOut || count >= 3;
      } else {
        s.runLetters.push_back(c);
        s.runCounts.push_back(1);
      }
    }
    const auto size = static_cast<std::uint32_t>(s.runLetters.size()) - begin;
    const std::u32string_view letters = std::u32string_view(s.runLetters).substr(begin, size);
    const std::size_t hash = LettersHash(letters);
    if (drawnOut) {
      // A drawn-out common word is that word: "gooood" is "good", not "god".
      s.capped.assign(s.runCounts.begin() + begin, s.runCounts.end());
      for (RunCount& count : s.capped) count = std::min<RunCount>(count, 2);
      if (CommonSet().HoldsClosed({letters, s.capped.data()}, hash)) {
        std::copy(s.capped.begin(), s.capped.end(), s.runCounts.begin() + begin);
      }
    }
    s.readings.emplace_back(begin, size);
    s.hashes.push_back(hash);
    ++edge.readings;
  }
}

void WordMatcher::Index::ReadLine(std::u32string_view text, Reading how) const {
  Scratch& s = scratch;
  MarkWordCharacters(text, how, s.inWord);
  Tokens(text, s.inWord, s.tokens);
  const auto& tokens = s.tokens;
  auto single = [&](std::size_t t) { return tokens[t].second - tokens[t].first == 1; };
  auto gap = [&](std::size_t t) {
    return text.substr(tokens[t].second, tokens[t + 1].first - tokens[t].second);
  };
  // Single characters set apart by one to three blanks and marks read as
  // one word: "j e r k", "j  e  r  k", "j . e . r . k".
  auto splitGap = [&](std::size_t t) {
    const std::u32string_view between = gap(t);
    return between.size() <= 3 && std::all_of(between.begin(), between.end(), IsSplitMark);
  };
  // The words are views of the text, or of `raw` for letters joined: it
  // never outgrows the text, so its views stay put.
  s.raw.clear();
  s.raw.reserve(text.size());
  s.words.clear();
  s.joinsNext.clear();
  for (std::size_t t = 0; t < tokens.size();) {
    std::size_t last = t;
    while (single(last) && last + 1 < tokens.size() && single(last + 1) && splitGap(last)) ++last;
    if (last == t) {
      s.words.push_back(text.substr(tokens[t].first, tokens[t].second - tokens[t].first));
    } else {
      const std::size_t begin = s.raw.size();
      for (std::size_t k = t; k <= last; ++k) s.raw.push_back(text[tokens[k].first]);
      s.words.push_back(std::u32string_view(s.raw).substr(begin));
    }
    s.joinsNext.push_back(last + 1 < tokens.size() && gap(last).size() == 1 &&
                          IsJoinMark(gap(last).front()));
    t = last + 1;
  }
  s.runLetters.clear();
  s.runCounts.clear();
  s.readings.clear();
  s.hashes.clear();
  s.edges.clear();
  const auto wordCount = static_cast<std::uint32_t>(s.words.size());
  std::size_t slots = 64;
  while (slots < 4 * wordCount) slots *= 2;
  s.seen.assign(slots, 0);
  auto add = [&](std::uint32_t begin, std::uint32_t end) {
    const std::u32string_view first = s.words[begin];
    const std::u32string_view second = end == begin + 2 ? s.words[begin + 1] : std::u32string_view();
    std::uint64_t hash = 14695981039346656037u;
    for (const std::u32string_view part : {first, second}) {
      for (const char32_t c : part) hash = (hash ^ c) * 1099511628211u;
    }
    Edge edge{begin, end, 0, 0};
    for (std::size_t slot = (hash ^ hash >> 29) & (slots - 1);; slot = (slot + 1) & (slots - 1)) {
      if (s.seen[slot] == 0) {
        s.seen[slot] = static_cast<std::uint32_t>(s.edges.size()) + 1;
        AddReadings(first, second, how, edge);
        break;
      }
      const Edge& earlier = s.edges[s.seen[slot] - 1];
      if (SameCharacters(earlier, first, second)) {
        edge.firstReading = earlier.firstReading;
        edge.readings = earlier.readings;
        edge.same = static_cast<std::int32_t>(s.seen[slot] - 1);
        break;
      }
    }
    s.edges.push_back(edge);
  };
  for (std::uint32_t w = 0; w < wordCount; ++w) {
    add(w, w + 1);
    // A word broken in two by one mark ("sh.it") is also read as one; not
    // the parts of a longer chain ("www.example.com", "u.s.a"), which are
    // names and shortenings.
    const bool chained = (w > 0 && s.joinsNext[w - 1]) || (w + 2 < wordCount && s.joinsNext[w + 1]);
    if (w + 1 < wordCount && s.joinsNext[w] && !chained) add(w, w + 2);
  }
}

bool WordMatcher::Index::PartAllowed(RunsView part) const {
  if (allowed.Empty()) return false;
  bool found = false;
  allowed.Matches(part, LettersHash(part.letters), [&](int) { found = true; });
  return found;
}

bool WordMatcher::Index::EdgeAllowed(Edge& edge) const {
  if (edge.allowed < 0) {
    edge.allowed = 0;
    for (std::uint32_t r = edge.firstReading; r < edge.firstReading + edge.readings; ++r) {
      if (PartAllowed(scratch.Reading(r))) edge.allowed = 1;
    }
  }
  return edge.allowed == 1;
}

void WordMatcher::Index::FoundAt(int node) const {
  if (scratch.foundStamp[node] == scratch.line) return;
  scratch.foundStamp[node] = scratch.line;
  scratch.found.insert(scratch.found.end(), nodes[node].entries.begin(), nodes[node].entries.end());
}

// A one-word entry in a word run together with a common or listed word:
// "youjerk", "jerkface", "jerkjerk", "ajerk" ("a j e r k" read as one).
// The word is split where its letters change; the entry's part must be its
// letters exactly (its stars aside), and a common word after it must have
// three letters or more ("button" is no "butt" and "on").
void WordMatcher::Index::FindRunTogether(Edge& edge, RunsView word, std::size_t hash) const {
  Scratch& s = scratch;
  const std::size_t runs = word.size();
  if (runs < 2) return;
  s.starts.clear();
  s.ends.clear();
  singleForward.Walk(word.letters.begin(), word.letters.end() - 1, [&](std::size_t length, int node) {
    if (SameWord(wordOf[node], word.Part(0, length))) s.starts.emplace_back(length, node);
  });
  singleBackward.Walk(word.letters.rbegin(), word.letters.rend() - 1, [&](std::size_t length, int node) {
    if (SameWord(wordOf[node], word.Part(runs - length))) s.ends.emplace_back(runs - length, node);
  });
  if (s.starts.empty() && s.ends.empty()) return;
  if (CommonSet().HoldsClosed(word, hash)) return;  // "class", "assist": a word of its own
  if (EdgeAllowed(edge)) return;
  auto listedBefore = [&](std::size_t split) {
    return std::any_of(s.starts.begin(), s.starts.end(), [&](const auto& one) { return one.first == split; });
  };
  auto listedAfter = [&](std::size_t split) {
    return std::any_of(s.ends.begin(), s.ends.end(), [&](const auto& one) { return one.first == split; });
  };
  for (const auto& [split, node] : s.starts) {
    const RunsView rest = word.Part(split);
    if (!listedAfter(split) && !(rest.Length() >= 3 && IsCommon(rest))) continue;
    if (!PartAllowed(word.Part(0, split))) FoundAt(node);
  }
  for (const auto& [split, node] : s.ends) {
    if (!listedBefore(split) && !IsCommon(word.Part(0, split))) continue;
    if (!PartAllowed(word.Part(split))) FoundAt(node);
  }
}

void WordMatcher::Index::FindIn() const {
  Scratch& s = scratch;
  const std::size_t wordCount = s.words.size();
  if (s.active.size() < wordCount + 1) s.active.resize(wordCount + 1);
  for (std::size_t p = 0; p <= wordCount; ++p) s.active[p].clear();
  ++s.pass;
  s.fromRoot.clear();
  const bool runTogether = !singleForward.Empty();
  for (Edge& edge : s.edges) {
    auto activate = [&](int node) {
      const std::uint64_t stamp = std::uint64_t{s.pass} << 32 | edge.end;
      if (s.activeStamp[node] == stamp) return;
      s.activeStamp[node] = stamp;
      s.active[edge.end].push_back(node);
    };
    if (edge.same >= 0) {
      // The same characters again: its finds are made, in this very line;
      // only where they lead from here is new.
      const Edge& earlier = s.edges[edge.same];
      for (std::uint32_t k = earlier.firstFromRoot; k < earlier.firstFromRoot + earlier.fromRoot; ++k) {
        activate(s.fromRoot[k]);
      }
    }
    edge.firstFromRoot = static_cast<std::uint32_t>(s.fromRoot.size());
    for (std::uint32_t r = edge.firstReading; r < edge.firstReading + edge.readings; ++r) {
      const RunsView reading = s.Reading(r);
      const std::size_t hash = s.hashes[r];
      auto follow = [&](int node) {
        const int next = nodes[node].next;
        if (next < 0) return;
        sets[next].Matches(reading, hash, [&](int child) {
          const Node& reached = nodes[child];
          // An allowed word spares a word, not an entry of several words.
          if (!reached.entries.empty() && !(reached.depth == 1 && EdgeAllowed(edge))) FoundAt(child);
          if (reached.next < 0) return;
          if (node == 0) s.fromRoot.push_back(child);
          activate(child);
        });
      };
      if (edge.same < 0) {
        follow(0);
        if (runTogether) FindRunTogether(edge, reading, hash);
      }
      // Edges that begin here never reach this word again: no copy needed.
      for (const int node : s.active[edge.begin]) follow(node);
    }
    edge.fromRoot = static_cast<std::uint32_t>(s.fromRoot.size()) - edge.firstFromRoot;
  }
}

std::vector<std::size_t> WordMatcher::Index::FindLowered(std::u32string_view lowered) const {
  Scratch& s = scratch;
  if (sets.empty()) return {};
  ReadText(lowered, s.text);
  if (++s.line == 0) {  // after 2^32 lines: the stamps start afresh
    std::fill(s.foundStamp.begin(), s.foundStamp.end(), 0);
    s.line = 1;
  }
  s.found.clear();
  ReadLine(s.text, Reading::AsWritten);
  FindIn();
  // Without a stand-in (or a star) the line reads the same again: once is
  // enough.
  if (std::any_of(s.text.begin(), s.text.end(), [](char32_t c) { return StandInLetter(c) != 0; })) {
    ReadLine(s.text, Reading::StandIns);
    FindIn();
  }
  if (starWords && s.text.find(U'*') != std::u32string::npos) {
    ReadLine(s.text, Reading::Stars);
    FindIn();
  }
  std::vector<std::size_t> found = s.found;
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

std::vector<std::size_t> WordMatcher::Find(std::string_view line) const {
  return FindLowered(DecodeUtf8(LowerText(line)));
}

std::vector<std::size_t> WordMatcher::FindLowered(std::u32string_view lowered) const {
  if (!index_) return {};
  return index_->FindLowered(lowered);
}

// --- the owner's tries

std::vector<std::string_view> WordMatcher::CommonWordsCaught(std::size_t most) const {
  std::vector<std::string_view> caught;
  if (!index_) return caught;
  const Index& index = *index_;
  // A common word, alone as a line, is one word with no stand-in, break or
  // word run together in it (a common word is never split): only a
  // one-word entry can catch it, by its word, and none that the allowed
  // words spare. Asked at every "!wxadd": the words are gone through once.
  std::vector<const Word*> singles;
  for (std::size_t node = 1; node < index.nodes.size(); ++node) {
    if (index.nodes[node].depth == 1 && !index.nodes[node].entries.empty()) singles.push_back(&index.wordOf[node]);
  }
  const std::vector<std::string_view>& words = CommonWords();
  for (const auto& [word, i] : CommonWordList()) {
    if (caught.size() >= most) break;
    if (!caught.empty() && caught.back() == words[i]) continue;
    const RunsView view = word.View();
    bool found = false, own = false;
    for (const Word* single : singles) {
      found = found || WordMatches(*single, view);
      // The entry's own word ("kill" for "kill", "a" for "a*"): the owner named it.
      own = own || SameWord(*single, view);
    }
    if (!found || own || index.PartAllowed(view)) continue;
    caught.push_back(words[i]);
  }
  return caught;
}

std::u32string WordMatcher::Index::Shown(bool joined) const {
  const Scratch& s = scratch;
  std::u32string shown;
  for (std::size_t e = 0; e < s.edges.size(); ++e) {
    const Edge& edge = s.edges[e];
    if (edge.end != edge.begin + 1) continue;
    const Edge* chosen = &edge;
    if (joined && e + 1 < s.edges.size() && s.edges[e + 1].begin == edge.begin) {
      chosen = &s.edges[e + 1];
      ++e;
      // The word after it is part of this one now.
      while (e + 1 < s.edges.size() && s.edges[e + 1].begin < chosen->end) ++e;
    }
    if (!shown.empty()) shown += U' ';
    if (chosen->readings == 0) {
      // A number read as written, in the reading that leaves it so.
      const std::u32string_view word = s.words[chosen->begin];
      if (word.size() <= kLongestWord) shown.append(word);
      continue;
    }
    const RunsView first = s.Reading(chosen->firstReading);
    for (std::size_t i = 0; i < first.size(); ++i) shown.append(first.counts[i], first.letters[i]);
  }
  return shown;
}

std::vector<std::u32string> WordMatcher::Readings(std::string_view line) const {
  std::vector<std::u32string> readings;
  if (!index_) return readings;
  std::u32string text;
  ReadText(DecodeUtf8(LowerText(line)), text);
  for (const Reading how : {Reading::AsWritten, Reading::StandIns}) {
    index_->ReadLine(text, how);
    for (const bool joined : {false, true}) {
      std::u32string shown = index_->Shown(joined);
      if (std::find(readings.begin(), readings.end(), shown) == readings.end()) {
        readings.push_back(std::move(shown));
      }
    }
  }
  return readings;
}

// --- the repeat guard's key

WordMatcher::SameLineKey WordMatcher::SameLineKeyOf(std::u32string_view lowered) {
  SameLineKey key;
  key.hash = 14695981039346656037u;  // FNV-1a
  auto add = [&](char32_t c) { key.hash = (key.hash ^ c) * 1099511628211u; };
  const std::size_t n = lowered.size();
  auto at = [&](std::size_t i) { return ReadCharacter(lowered[i]); };
  // A word's character, as the second reading of word-x takes it; a "!" is
  // one only where a word goes on after it (told by the caller).
  auto wordCharacter = [](char32_t c) { return IsLetterOrDigit(c) || (StandInLetter(c) && c != U'!'); };
  std::size_t i = 0;
  while (i < n) {
    // The next word: [begin, end), with the runs of "!" inside it.
    const std::size_t begin = i;
    std::size_t end = i;
    while (end < n) {
      const char32_t c = at(end);
      if (c == 0 || wordCharacter(c)) {
        ++end;
        continue;
      }
      if (c != U'!') break;
      std::size_t after = end;
      while (after < n && (at(after) == U'!' || at(after) == 0)) ++after;
      if (after == n || !wordCharacter(at(after))) break;
      end = after;
    }
    if (end == begin) {
      // No word starts here: pass over the character, or the run of "!".
      ++i;
      while (i < n && at(i - 1) == U'!' && at(i) == U'!') ++i;
      continue;
    }
    i = end;
    bool letter = false, digit = false;
    for (std::size_t k = begin; k < end; ++k) {
      const char32_t c = at(k);
      letter = letter || (c != 0 && IsLetter(c));
      digit = digit || IsAsciiDigit(c);
    }
    if (!letter && digit) {
      // A number is its digits, each of them: "1", "11" and "111" differ.
      for (std::size_t k = begin; k < end; ++k) {
        if (IsAsciiDigit(at(k))) {
          add(at(k));
          ++key.letters;
        }
      }
      continue;
    }
    // The word's runs, as word-x reads them: a drawn-out common word is
    // that word ("gooood" is "good"). Longer words than any entry's are
    // taken as they stand.
    std::array<char32_t, kLongestWord> letters;
    std::array<RunCount, kLongestWord> counts;
    std::size_t runs = 0;
    bool fits = true, drawnOut = false;
    for (std::size_t k = begin; k < end && fits; ++k) {
      char32_t c = at(k);
      if (c == 0) continue;
      if (const char32_t standIn = StandInLetter(c)) c = standIn;
      if (runs > 0 && letters[runs - 1] == c) {
        if (counts[runs - 1] < 255) ++counts[runs - 1];
        drawnOut = drawnOut || counts[runs - 1] >= 3;
      } else if (runs < kLongestWord) {
        letters[runs] = c;
        counts[runs++] = 1;
      } else {
        fits = false;
      }
    }
    if (drawnOut && fits) {
      std::array<RunCount, kLongestWord> capped;
      for (std::size_t r = 0; r < runs; ++r) capped[r] = std::min<RunCount>(counts[r], 2);
      const std::u32string_view view(letters.data(), runs);
      if (CommonSet().HoldsClosed({view, capped.data()}, LettersHash(view))) counts = capped;
    }
    // i, l and their stand-ins are one letter (1 and | stand for either);
    // a letter drawn out counts once, a doubled one twice.
    char32_t last = 0;
    int count = 0;
    auto flush = [&] {
      if (count == 0) return;
      add(last);
      if (count == 2) add(last);
      ++key.letters;
    };
    auto take = [&](char32_t c, int times) {
      if (c == kOne || c == U'l') c = U'i';
      if (c == last) {
        count += times;
        return;
      }
      flush();
      last = c;
      count = times;
    };
    if (fits) {
      for (std::size_t r = 0; r < runs; ++r) take(letters[r], counts[r]);
    } else {
      for (std::size_t k = begin; k < end; ++k) {
        if (const char32_t c = at(k)) take(StandInLetter(c) ? StandInLetter(c) : c, 1);
      }
    }
    flush();
  }
  return key;
}

}  // namespace vornic
