#include "commands/list_editor.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

#include "commands/ignore_record.h"
#include "commands/trusted_members.h"
#include "host/room_list_pick.h"
#include "state/calendar.h"
#include "state/counter.h"
#include "state/text.h"

namespace vornic {
namespace {

// The source the moderation log names, so that a change made outside the
// room reads apart from the room's commands.
constexpr std::string_view kSource = " (Lists window)";
// The change the room's commands note for "!undo".
constexpr std::string_view kCommand = LogEventName(LogEvent::Command);

// The list as the moderation log names it.
std::string_view KindOf(UndoList list) {
  switch (list) {
    case UndoList::Permi: return "permi";
    case UndoList::Word: return "word";
    case UndoList::Allowed: return "allow";
    case UndoList::Trusted: return "trust";
    case UndoList::LinkPlaces: return "link-allow";
  }
  return "";
}

std::string Logged(UndoList list, const std::string& item) {
  return std::string(KindOf(list)) + " " + item;
}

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
  Journal(kFrontRoom, "lists-window", std::move(steps));
}

void ListEditor::Journal(WindowHandle room, std::string_view origin, std::vector<UndoStep> steps) {
  if (steps.empty()) return;  // nothing changed: no case, no number spent
  parts_.undo.Record({room, parts_.host.MonotonicSeconds(), std::string(origin), std::move(steps),
                      parts_.log.CaseNumber()});
}

ListAddOutcome ListEditor::AddItem(ListFile& file, StringList& list, std::string_view kind,
                                   UndoList undoList, const std::string& item, bool named) {
  if (TrimBlanks(item).empty()) return ListAddOutcome::Blank;
  if (Listed(list, item)) return ListAddOutcome::AlreadyThere;
  const CaseScope change(parts_.log);
  list.push_back(item);
  Journal({{UndoStep::Kind::Added, item, undoList, std::nullopt}});
  Record(LogEvent::ListAdd, named ? item : "", std::string(kind) + " " + item);
  Save(file, list);
  return ListAddOutcome::Added;
}

std::size_t ListEditor::RemoveItems(ListFile& file, StringList& list, std::string_view kind,
                                    UndoList undoList, std::span<const std::string> items,
                                    bool named) {
  const CaseScope change(parts_.log);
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
  const CaseScope change(parts_.log);
  const std::int64_t end = minutes > 0 ? parts_.timed.EndAfter(minutes) : 0;
  if (listed) {
    Journal({{UndoStep::Kind::EndChanged, name, UndoList::Permi, parts_.timed.PermiEnd(name)}});
  }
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
  const CaseScope change(parts_.log);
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

// The words that never count and the trusted members follow the room's
// rule wherever they are added: outer blanks go, and an item already there
// (a trusted name as screen names compare) is not listed twice.
ListAddOutcome ListEditor::AddAllowed(const std::string& given) {
  const std::string word(TrimBlanks(given));
  return AddItem(parts_.lists.allow, parts_.state.allowedWords, "allow", UndoList::Allowed, word);
}

std::size_t ListEditor::RemoveAllowed(std::span<const std::string> words) {
  return RemoveItems(parts_.lists.allow, parts_.state.allowedWords, "allow", UndoList::Allowed, words);
}

ListAddOutcome ListEditor::AddTrusted(const std::string& given) {
  const std::string name(TrimBlanks(given));
  if (!name.empty() && IsTrusted(parts_.state, name)) return ListAddOutcome::AlreadyThere;
  return AddItem(parts_.lists.trusted, parts_.state.trustedNames, "trust", UndoList::Trusted, name, true);
}

std::size_t ListEditor::RemoveTrusted(std::span<const std::string> names) {
  return RemoveItems(parts_.lists.trusted, parts_.state.trustedNames, "trust", UndoList::Trusted, names, true);
}

ListAddOutcome ListEditor::AddLinkPlace(const std::string& place) {
  return AddItem(parts_.lists.linkAllow, parts_.state.linkPlaces, "link-allow",
                 UndoList::LinkPlaces, place);
}

std::size_t ListEditor::RemoveLinkPlaces(std::span<const std::string> places) {
  return RemoveItems(parts_.lists.linkAllow, parts_.state.linkPlaces, "link-allow",
                     UndoList::LinkPlaces, places);
}

StringList& ListEditor::ListOf(UndoList list) {
  ProgramState& state = parts_.state;
  switch (list) {
    case UndoList::Permi: return state.permiList;
    case UndoList::Word: return state.wordList;
    case UndoList::Allowed: return state.allowedWords;
    case UndoList::Trusted: return state.trustedNames;
    case UndoList::LinkPlaces: return state.linkPlaces;
  }
  return state.permiList;
}

ListFile& ListEditor::FileOf(UndoList list) {
  ListFiles& lists = parts_.lists;
  switch (list) {
    case UndoList::Permi: return lists.permi;
    case UndoList::Word: return lists.word;
    case UndoList::Allowed: return lists.allow;
    case UndoList::Trusted: return lists.trusted;
    case UndoList::LinkPlaces: return lists.linkAllow;
  }
  return lists.permi;
}

void ListEditor::Save(UndoList list) { Save(FileOf(list), ListOf(list)); }

void ListEditor::AppendPermi(WindowHandle room, std::vector<UndoStep> walked,
                             const std::string& name, std::optional<std::int64_t> end,
                             const std::function<void()>& tell) {
  // A copy of a name already listed: undone, the entry gets back the end
  // it had.
  const std::optional<std::int64_t> endBefore = parts_.timed.PermiEnd(name);
  parts_.state.permiList.push_back(name);
  walked.push_back({UndoStep::Kind::Added, name, UndoList::Permi, endBefore});
  Journal(room, kCommand, std::move(walked));
  std::string detail = Logged(UndoList::Permi, name);
  if (end) detail += ", until " + FormatMinute(*end);
  parts_.log.Record(LogEvent::ListAdd, name, detail);
  IncrementCounter(parts_.state.permiCounter, parts_.settings);
  tell();
  Save(UndoList::Permi);
  if (end) {
    parts_.timed.SetPermiEnd(name, *end);
  } else {
    parts_.timed.DropPermiEnd(name);
  }
}

void ListEditor::AppendWord(WindowHandle room, const std::string& word,
                            const std::function<void()>& tell) {
  parts_.state.wordList.push_back(word);
  Journal(room, kCommand, {{UndoStep::Kind::Added, word, UndoList::Word, std::nullopt}});
  parts_.log.Record(LogEvent::ListAdd, "", Logged(UndoList::Word, word));
  IncrementCounter(parts_.state.wordCounter, parts_.settings);
  tell();
  Save(UndoList::Word);
}

void ListEditor::RemoveContaining(WindowHandle room, UndoList undoList, const std::string& needle,
                                  const std::function<void()>& tell) {
  StringList& list = ListOf(undoList);
  const bool permi = undoList == UndoList::Permi;
  std::vector<UndoStep> steps;
  std::size_t i = 0;
  while (i < list.size()) {
    if (!ContainsIgnoringCase(list[i], needle)) {
      ++i;
      continue;
    }
    const std::string entry = list[i];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    parts_.log.Record(LogEvent::ListRemove, permi ? entry : std::string(), Logged(undoList, entry));
    tell();
    Save(undoList);
    // Where it stood before the pass: the entries removed so far stood
    // before it.
    steps.push_back({UndoStep::Kind::Removed, entry, undoList,
                     permi ? parts_.timed.PermiEnd(entry) : std::nullopt, i + steps.size()});
    if (permi) parts_.timed.DropPermiEnd(entry);
  }
  Journal(room, kCommand, std::move(steps));
}

bool ListEditor::ListOnce(WindowHandle room, UndoList undoList, const std::string& item) {
  StringList& list = ListOf(undoList);
  if (Listed(list, item)) return false;
  list.push_back(item);
  Journal(room, kCommand, {{UndoStep::Kind::Added, item, undoList, std::nullopt}});
  parts_.log.Record(LogEvent::ListAdd, "", Logged(undoList, item));
  Save(undoList);
  return true;
}

bool ListEditor::AllowOnce(WindowHandle room, const std::string& word) {
  return ListOnce(room, UndoList::Allowed, word);
}

bool ListEditor::TrustOnce(WindowHandle room, const std::string& name) {
  if (IsTrusted(parts_.state, name)) return false;
  parts_.state.trustedNames.push_back(name);
  Journal(room, kCommand, {{UndoStep::Kind::Added, name, UndoList::Trusted, std::nullopt}});
  parts_.log.Record(LogEvent::ListAdd, name, Logged(UndoList::Trusted, name));
  Save(UndoList::Trusted);
  return true;
}

bool ListEditor::AllowLinkOnce(WindowHandle room, const std::string& place) {
  return ListOnce(room, UndoList::LinkPlaces, place);
}

bool ListEditor::UnallowLinks(WindowHandle room,
                              const std::function<bool(const std::string&)>& matches) {
  return RemoveWhere(room, UndoList::LinkPlaces, matches);
}

bool ListEditor::RemoveWhere(WindowHandle room, UndoList undoList,
                             const std::function<bool(const std::string&)>& matches) {
  StringList& list = ListOf(undoList);
  const bool named = undoList == UndoList::Trusted;
  const std::size_t before = list.size();
  std::vector<UndoStep> steps;
  std::erase_if(list, [&](const std::string& item) {
    if (!matches(item)) return false;
    parts_.log.Record(LogEvent::ListRemove, named ? item : std::string(), Logged(undoList, item));
    steps.push_back({UndoStep::Kind::Removed, item, undoList, std::nullopt});
    return true;
  });
  Journal(room, kCommand, std::move(steps));
  if (list.size() == before) return false;
  Save(undoList);
  return true;
}

bool ListEditor::UnallowExactly(WindowHandle room, const std::string& word) {
  const std::string lowered = LowerText(word);
  return RemoveWhere(room, UndoList::Allowed, [&](const std::string& allowed) {
    return LowerText(TrimBlanks(allowed)) == lowered;
  });
}

bool ListEditor::UntrustExactly(WindowHandle room, const std::string& name) {
  return RemoveWhere(room, UndoList::Trusted,
                     [&](const std::string& trusted) { return SameScreenName(trusted, name); });
}

bool ListEditor::TakeBackAdded(UndoList undoList, const std::string& item,
                               std::optional<std::int64_t> end) {
  StringList& list = ListOf(undoList);
  const auto last = std::find(list.rbegin(), list.rend(), item);
  if (last == list.rend()) return false;
  list.erase(std::next(last).base());
  if (undoList == UndoList::Permi) {
    if (Listed(list, item) && end) {
      parts_.timed.SetPermiEnd(item, *end);
    } else {
      parts_.timed.DropPermiEnd(item);
    }
  }
  Save(undoList);
  return true;
}

bool ListEditor::PutBackEnd(const UndoStep& changed) {
  if (!Listed(parts_.state.permiList, changed.item)) return false;
  if (changed.end) {
    parts_.timed.SetPermiEnd(changed.item, *changed.end);
  } else {
    parts_.timed.DropPermiEnd(changed.item);
  }
  return true;
}

void ListEditor::PutBackRemoved(const UndoStep& removed) {
  StringList& list = ListOf(removed.list);
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(removed.at, list.size())),
              removed.item);
  Save(removed.list);
  if (removed.end) parts_.timed.SetPermiEnd(removed.item, *removed.end);
}

}  // namespace vornic
