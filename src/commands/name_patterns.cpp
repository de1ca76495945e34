/*
 * Matches screen names against wildcard entries and words the notices about them. An entry is
 * turned once into characters, or into runs of letters when it starts with "~", and a name is put
 * into the same form only when a pattern first asks for it. Both forms then go through one
 * matcher, which differs only in how it compares two elements. The index keeps each pattern with
 * its place in the list, so a walk over the list can pair entries with patterns through a cursor
 * that moves forward.
 */
#include "commands/name_patterns.h"

#include <algorithm>

#include "commands/common_names.h"
#include "commands/name_reading.h"
#include "state/text.h"

namespace vornic {
namespace {

// "*" any run of elements (none included), "?" one element, every other
// element only what `same` takes. At most text length x pattern length
// steps, whatever the stars.
template <typename Elements, typename Same>
bool FitsWildcards(const Elements& pattern, const Elements& text,
                   bool (*isStar)(const typename Elements::value_type&),
                   bool (*isAny)(const typename Elements::value_type&), Same same) {
  std::size_t p = 0, t = 0;
  // npos means no star has been met yet, so a mismatch then ends the match.
  std::size_t star = std::string::npos, starText = 0;
  while (t < text.size()) {
    if (p < pattern.size() && !isStar(pattern[p]) &&
        (isAny(pattern[p]) || same(p, text[t]))) {
      ++p;
      ++t;
    } else if (p < pattern.size() && isStar(pattern[p])) {
      star = p++;
      starText = t;
    } else if (star != std::string::npos) {
      // The latest star takes one more element and matching resumes just after it. With "t*l" on
      // "troll" the star first takes "ro", the first l leaves text over, so it takes "rol" and the
      // last l fits. Earlier stars need no second try, since each already took the least it could.
      p = star + 1;
      t = ++starText;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && isStar(pattern[p])) ++p;
  return p == pattern.size();
}

bool IsStarChar(const char32_t& c) { return c == U'*'; }
bool IsAnyChar(const char32_t& c) { return c == U'?'; }
bool IsStarRun(const NameRun& run) { return run.letter == U'*'; }
bool IsAnyRun(const NameRun& run) { return run.letter == U'?'; }

// How many of each kind a warning names.
constexpr std::size_t kNamedInWarning = 3;

std::string Bracketed(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    text += i == 0 ? "[ " : ", [ ";
    text += names[i];
    text += " ]";
  }
  return text;
}

}  // namespace

bool IsNamePattern(std::string_view entry) {
  return entry.starts_with('~') || entry.find_first_of("*?") != std::string_view::npos;
}

// Built at the first call and kept, so the returned reference lasts as long as this object.
const std::u32string& NameForms::Client() const {
  if (!client_) client_ = DecodeUtf8(ClientNameKey(name_));
  return *client_;
}

const NameRuns& NameForms::Reading() const {
  if (!reading_) reading_ = NameReading(name_);
  return *reading_;
}

NamePattern::NamePattern(std::string_view entry) : byReading_(entry.starts_with('~')) {
  if (byReading_) {
    runs_ = NamePatternReading(entry.substr(1));
    // This is also true when no run is left, so "~" alone fits nobody.
    fitsNobody_ = std::all_of(runs_.begin(), runs_.end(), [](const NameRun& run) {
      return IsStarRun(run) || IsAnyRun(run);
    });
    // A run beside a star may be part of a longer one: "~Tro*" fits Troo.
    for (std::size_t i = 0; i < runs_.size(); ++i) {
      const bool starNext = (i > 0 && IsStarRun(runs_[i - 1])) ||
                            (i + 1 < runs_.size() && IsStarRun(runs_[i + 1]));
      // One flag for each run, wildcards included, because Fits looks it up by the run's own
      // index.
      besideStar_.push_back(starNext);
    }
  } else {
    characters_ = DecodeUtf8(ClientNameKey(entry));
    fitsNobody_ = std::all_of(characters_.begin(), characters_.end(),
                              [](char32_t c) { return IsStarChar(c) || IsAnyChar(c); });
  }
}

bool NamePattern::Fits(const NameForms& name) const {
  if (fitsNobody_) return false;
  if (!byReading_) {
    return FitsWildcards(characters_, name.Client(), IsStarChar, IsAnyChar,
                         [&](std::size_t p, char32_t c) { return characters_[p] == c; });
  }
  return FitsWildcards(runs_, name.Reading(), IsStarRun, IsAnyRun,
                                [&](std::size_t p, const NameRun& run) {
                                  const NameRun& wanted = runs_[p];
                                  if (wanted.letter != run.letter) return false;
                                  // "~Tro*" wants one o, and Troo has two, so 1 <= 2 fits. Fewer
                                  // than wanted falls through to ReadAlike, which still accepts a
                                  // drawn-out run: "~Trooo*" fits Tro.
                                  if (besideStar_[p] && wanted.times <= run.times) return true;
                                  return ReadAlike({wanted}, {run});
                                });
}

NamePatternIndex::NamePatternIndex(const StringList& entries) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (IsNamePattern(entries[i])) patterns_.push_back({i, entries[i], NamePattern(entries[i])});
  }
}

// Indexes must be asked in rising order with the same cursor, since a pattern once passed is not
// found again. The text is compared too, so an entry that changed since the index was built gives
// none.
const NamePattern* NamePatternIndex::At(std::size_t i, const std::string& entry,
                                        std::size_t& cursor) const {
  while (cursor < patterns_.size() && patterns_[cursor].index < i) ++cursor;
  if (cursor == patterns_.size() || patterns_[cursor].index != i) return nullptr;
  const Entry& found = patterns_[cursor];
  return found.text == entry ? &found.pattern : nullptr;
}

// One NameForms serves the whole loop, so the name is decoded and read at most once.
std::vector<bool> NamePatternIndex::FitsOf(std::string_view name) const {
  const NameForms forms(name);
  std::vector<bool> fits;
  fits.reserve(patterns_.size());
  for (const Entry& entry : patterns_) fits.push_back(entry.pattern.Fits(forms));
  return fits;
}

std::optional<std::string> BroadPatternWarning(std::string_view entry, std::string_view owner,
                                               const StringList& trusted) {
  if (!IsNamePattern(entry)) return std::nullopt;
  const NamePattern pattern(entry);
  std::vector<std::string> common;
  for (const std::string_view word : CommonNames()) {
    // Checked before matching, so the walk over the words stops once three are found.
    if (common.size() == kNamedInWarning) break;
    if (pattern.Fits(word)) common.emplace_back(word);
  }
  std::vector<std::string> spared;
  if (!owner.empty() && pattern.Fits(owner)) spared.push_back("the owner [ " + std::string(owner) + " ]");
  std::vector<std::string> trustedFits;
  for (const std::string& name : trusted) {
    if (trustedFits.size() == kNamedInWarning) break;
    if (pattern.Fits(name)) trustedFits.push_back(name);
  }
  if (!trustedFits.empty()) spared.push_back("trusted " + Bracketed(trustedFits));
  if (common.empty() && spared.empty()) return std::nullopt;
  std::string text = "Pattern [ " + std::string(entry) + " ]";
  if (!common.empty()) text += " would catch common names such as " + Bracketed(common);
  if (!spared.empty()) {
    // The joining words depend on whether common names came first: with none, "Pattern [ K* ] fits
    // the owner [ Kay Owner ]: they are spared".
    text += common.empty() ? " fits " : "; it fits ";
    for (std::size_t i = 0; i < spared.size(); ++i) text += (i == 0 ? "" : ", ") + spared[i];
    text += ": they are spared";
  }
  return text;
}

std::string DescribeNameTry(const StringList& entries, std::string_view name) {
  const NameForms forms(name);
  std::vector<std::string> caught;
  for (const std::string& entry : entries) {
    // An exact entry needs the same bytes, so "kay owner" does not catch "Kay Owner", while "kay*"
    // does.
    const bool fits = IsNamePattern(entry) ? NamePattern(entry).Fits(forms) : entry == name;
    if (fits) caught.push_back(entry);
  }
  if (caught.empty()) return "as a name: no permi-x entry catches it";
  std::string text = "as a name: caught by permi-x";
  for (std::size_t i = 0; i < caught.size(); ++i) {
    text += i == 0 ? " ( " : ", ( ";
    text += caught[i];
    text += " )";
  }
  return text;
}

}  // namespace vornic
