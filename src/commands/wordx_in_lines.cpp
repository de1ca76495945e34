#include "commands/wordx_in_lines.h"

#include <algorithm>

#include "commands/guard_numbers.h"
#include "state/text.h"

namespace vornic {

GuardMode ReadWordxInLines(SettingsStore& guard) { return ReadGuardMode(guard, "wxwords"); }

void WriteWordxInLines(SettingsStore& guard, GuardMode mode) {
  WriteGuardMode(guard, "wxwords", mode);
}

WordxIndex::WordxIndex(const StringList& entries, const StringList& allowed)
    : matcher_(entries, allowed) {
  for (std::size_t i = 0; i < entries.size(); ++i) whole_[entries[i]].push_back(i);
}

std::vector<std::size_t> WordxIndex::Find(std::string_view line) const {
  return Find(line, DecodeUtf8(LowerText(line)));
}

std::vector<std::size_t> WordxIndex::Find(std::string_view line,
                                          std::u32string_view lowered) const {
  std::vector<std::size_t> found = matcher_.FindLowered(lowered);
  const auto whole = whole_.find(std::string(line));
  if (whole == whole_.end()) return found;
  for (const std::size_t entry : whole->second) {
    if (!std::binary_search(found.begin(), found.end(), entry)) found.push_back(entry);
  }
  std::sort(found.begin(), found.end());
  return found;
}

WordxFinder::WordxFinder(const ProgramState& state, const ListFiles& lists)
    : state_(state), lists_(lists) {}

std::vector<std::size_t> WordxFinder::Find(std::string_view line, std::u32string_view lowered) {
  const std::pair<std::uint64_t, std::uint64_t> now{lists_.word.Revision(),
                                                    lists_.allow.Revision()};
  if (builtFor_ != now) {
    index_ = WordxIndex(state_.wordList, state_.allowedWords);
    builtFor_ = now;
  }
  return index_.Find(line, lowered);
}

namespace {

// How many innocent words a warning names.
constexpr std::size_t kInnocentWordsNamed = 3;

std::string InnocentWordsText(const std::vector<std::string_view>& words) {
  std::string text = "would catch innocent words such as";
  for (std::size_t i = 0; i < words.size(); ++i) {
    text += i == 0 ? " [ " : ", [ ";
    text += words[i];
    text += " ]";
  }
  return text;
}

}  // namespace

std::optional<std::string> BroadEntryWarning(std::string_view entry, const StringList& allowed) {
  const WordMatcher matcher({std::string(entry)}, allowed);
  const std::vector<std::string_view> caught = matcher.CommonWordsCaught(kInnocentWordsNamed);
  if (caught.empty()) return std::nullopt;
  return "Word [ " + std::string(entry) + " ] " + InnocentWordsText(caught);
}

std::string DescribeWordxTry(const StringList& entries, const StringList& allowed,
                             std::string_view line) {
  const WordxIndex index(entries, allowed);
  std::string text(line);
  text += " \xE2\x86\x92 ";  // an arrow: "as read"
  const std::vector<std::u32string> readings = index.matcher().Readings(line);
  for (std::size_t i = 0; i < readings.size(); ++i) {
    if (i > 0) text += " / ";
    text += EncodeUtf8(readings[i]);
  }
  const std::vector<std::size_t> found = index.Find(line);
  if (found.empty()) return text + ": nothing catches it";
  text += ": caught by";
  for (std::size_t i = 0; i < found.size(); ++i) {
    text += i == 0 ? " ( " : ", ( ";
    text += entries[found[i]];
    text += " )";
  }
  // The first broad entry among them, so that the owner sees why a line he
  // meant to be innocent is caught.
  for (const std::size_t i : found) {
    const WordMatcher one({entries[i]}, allowed);
    const std::vector<std::string_view> caught = one.CommonWordsCaught(kInnocentWordsNamed);
    if (caught.empty()) continue;
    text += "; ( " + entries[i] + " ) " + InnocentWordsText(caught);
    break;
  }
  return text;
}

}  // namespace vornic
