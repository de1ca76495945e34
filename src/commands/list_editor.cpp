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

// The steps that put back every copy of `items` where it stands in `list`.
std::vector<UndoStep> Removals(const StringList& list, UndoList undoList,
                               const std::vector<std::string>& items) {
  std::vector<UndoStep> steps;
  for (std::size_t at = 0; at < list.size(); ++at) {
    if (std::find(items.begin(), items.end(), list[at]) == items.end()) continue;
    steps.push_back({UndoStep::Kind::Removed, list[at], undoList, std::nullopt, at});
  }
  return steps;
}

}  // namespace

ListEditor::ListEditor(Parts parts) : parts_(parts) {}

void ListEditor::Record(LogEvent event, const std::string& name, const std::string& detail) {
  parts_.log.Record(event, name, detail + std::string(kSource));
}

void ListEditor::SavePermi() { Save(parts_.lists.permi, parts_.state.permiList); }

void ListEditor::Save(ListFile& file, StringList& list) {
  if (!file.Save(list)) parts_.log.Record(LogEvent::SaveFailed, "", file.FailedPath());
}

void ListEditor::Journal(std::vector<UndoStep> steps) {
  parts_.undo.Record({kFrontRoom, parts_.host.MonotonicSeconds(), "lists-window", std::move(steps)});
}

ListAddOutcome ListEditor::AddItem(ListFile& file, StringList& list, std::string_view kind,
                                   UndoList undoList, const std::string& item, bool named) {
  if (TrimBlanks(item).empty()) return ListAddOutcome::Blank;
  if (Listed(list, item)) return ListAddOutcome::AlreadyThere;
  list.push_back(item);
  Journal({{UndoStep::Kind::Added, item, undoList, std::nullopt}});
  Record(LogEvent::ListAdd, named ? item : "", std::string(kind) + " " + item);
  Save(file, list);
  return ListAddOutcome::Added;
}

std::size_t ListEditor::RemoveItems(ListFile& file, StringList& list, std::string_view kind,
                                    UndoList undoList, std::span<const std::string> items,
                                    bool named) {
  const std::vector<std::string> wanted = Distinct(items);
  std::vector<UndoStep> steps = Removals(list, undoList, wanted);
  std::size_t removed = 0;
  for (const std::string& item : wanted) {
    if (std::erase(list, item) == 0) continue;  // gone meanwhile
    ++removed;
    Record(LogEvent::ListRemove, named ? item : "", std::string(kind) + " " + item);
  }
  if (removed == 0) return 0;
  Save(file, list);
  Journal(std::move(steps));
  return removed;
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
    Journal({{UndoStep::Kind::Added, name, UndoList::Permi, std::nullopt}});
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
  const std::vector<std::string> wanted = Distinct(entries);
  std::vector<UndoStep> steps = Removals(parts_.state.permiList, UndoList::Permi, wanted);
  for (UndoStep& step : steps) step.end = parts_.timed.PermiEnd(step.item);
  for (const std::string& entry : wanted) {
    if (std::erase(parts_.state.permiList, entry) == 0) continue;  // gone meanwhile
    Record(LogEvent::ListRemove, entry, "permi " + entry);
    parts_.timed.DropPermiEnd(entry);
    removed.push_back(entry);
  }
  if (removed.empty()) return 0;
  Journal(std::move(steps));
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
  const ListAddOutcome outcome = AddItem(parts_.lists.word, parts_.state.wordList, "word", UndoList::Word, word);
  if (outcome == ListAddOutcome::Added) IncrementCounter(parts_.state.wordCounter, parts_.settings);
  return outcome;
}

std::size_t ListEditor::RemoveWords(std::span<const std::string> words) {
  return RemoveItems(parts_.lists.word, parts_.state.wordList, "word", UndoList::Word, words);
}

ListAddOutcome ListEditor::AddAllowed(const std::string& word) {
  return AddItem(parts_.lists.allow, parts_.state.allowedWords, "allow", UndoList::Allowed, word);
}

std::size_t ListEditor::RemoveAllowed(std::span<const std::string> words) {
  return RemoveItems(parts_.lists.allow, parts_.state.allowedWords, "allow", UndoList::Allowed, words);
}

ListAddOutcome ListEditor::AddTrusted(const std::string& name) {
  return AddItem(parts_.lists.trusted, parts_.state.trustedNames, "trust", UndoList::Trusted, name, true);
}

std::size_t ListEditor::RemoveTrusted(std::span<const std::string> names) {
  return RemoveItems(parts_.lists.trusted, parts_.state.trustedNames, "trust", UndoList::Trusted, names, true);
}

}  // namespace vornic
