#include "commands/list_editor.h"

#include <algorithm>
#include <set>
#include <vector>

#include "commands/ignore_record.h"
#include "state/calendar.h"
#include "state/counter.h"
#include "state/text.h"

namespace vornic {
namespace {

// The source the moderation log names, so that a change made outside the
// room reads apart from the room's commands.
constexpr std::string_view kSource = " (Lists window)";

bool Listed(const StringList& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// The distinct items asked for, in their first order.
std::vector<std::string> Distinct(std::span<const std::string> items) {
  std::vector<std::string> distinct;
  std::set<std::string> seen;
  for (const std::string& item : items) {
    if (seen.insert(item).second) distinct.push_back(item);
  }
  return distinct;
}

}  // namespace

ListEditor::ListEditor(Parts parts) : parts_(parts) {}

void ListEditor::Record(LogEvent event, const std::string& name, const std::string& detail) {
  parts_.log.Record(event, name, detail + std::string(kSource));
}

void ListEditor::SavePermi() {
  if (!parts_.lists.permi.Save(parts_.state.permiList)) {
    parts_.log.Record(LogEvent::SaveFailed, "", parts_.lists.permi.FailedPath());
  }
}

void ListEditor::SaveWords() {
  if (!parts_.lists.word.Save(parts_.state.wordList)) {
    parts_.log.Record(LogEvent::SaveFailed, "", parts_.lists.word.FailedPath());
  }
}

ListAddOutcome ListEditor::AddPermi(const std::string& name, std::int64_t minutes) {
  if (TrimBlanks(name).empty()) return ListAddOutcome::Blank;
  const bool listed = Listed(parts_.state.permiList, name);
  const bool hadEnd = parts_.timed.PermiEnd(name).has_value();
  if (listed && minutes == 0 && !hadEnd) return ListAddOutcome::AlreadyThere;
  const std::int64_t end = minutes > 0 ? parts_.timed.EndAfter(minutes) : 0;
  std::string detail = "permi " + name;
  if (minutes > 0) detail += ", until " + FormatMinute(end);
  Record(LogEvent::ListAdd, name, detail);
  if (!listed) {
    parts_.state.permiList.push_back(name);
    IncrementCounter(parts_.state.permiCounter, parts_.settings);
    SavePermi();
  }
  if (minutes > 0) {
    parts_.timed.SetPermiEnd(name, end);
  } else {
    parts_.timed.DropPermiEnd(name);
  }
  // A flood lift pending for him would undo the owner's word.
  parts_.timed.DropLift(name);
  return listed ? ListAddOutcome::EndChanged : ListAddOutcome::Added;
}

std::size_t ListEditor::RemovePermi(std::span<const std::string> entries) {
  std::vector<std::string> removed;
  for (const std::string& entry : Distinct(entries)) {
    if (std::erase(parts_.state.permiList, entry) == 0) continue;  // gone meanwhile
    Record(LogEvent::ListRemove, entry, "permi " + entry);
    parts_.timed.DropPermiEnd(entry);
    removed.push_back(entry);
  }
  if (removed.empty()) return 0;
  // Stored before the client is asked anything: its waits let other
  // events run.
  SavePermi();
  for (const std::string& entry : removed) {
    std::string name = entry;
    const IgnoreOutcome outcome =
        parts_.host.UnignoreRoomMember(kFrontRoom, name, NameMatch::Exact);
    // Not in the room in front: there is no ignore there to lift.
    if (outcome != IgnoreOutcome::NoEntry) RecordIgnore(parts_.log, false, outcome, name);
  }
  return removed.size();
}

ListAddOutcome ListEditor::AddWord(const std::string& word) {
  if (TrimBlanks(word).empty()) return ListAddOutcome::Blank;
  if (Listed(parts_.state.wordList, word)) return ListAddOutcome::AlreadyThere;
  parts_.state.wordList.push_back(word);
  Record(LogEvent::ListAdd, "", "word " + word);
  IncrementCounter(parts_.state.wordCounter, parts_.settings);
  SaveWords();
  return ListAddOutcome::Added;
}

std::size_t ListEditor::RemoveWords(std::span<const std::string> words) {
  std::size_t removed = 0;
  for (const std::string& word : Distinct(words)) {
    if (std::erase(parts_.state.wordList, word) == 0) continue;
    Record(LogEvent::ListRemove, "", "word " + word);
    ++removed;
  }
  if (removed > 0) SaveWords();
  return removed;
}

}  // namespace vornic
