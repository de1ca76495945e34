#pragma once
// Every change Vornic makes to its lists: those of the room's commands
// ("!px", "!wxadd", "!wxallow", "!trust" and the rest, and "!undo"), and
// the owner's changes made outside the room (the Lists window). Each
// change is logged, saved and noted for "!undo" here, in one place; the
// rules of copies, blanks and ends each command has kept stand side by
// side below.
//
// The Lists window's changes: the same lists, files, counters and
// moderation log as the room commands, but nothing is ever posted in the
// room, and the room list is walked only to lift the ignore of a name taken
// off permi-x. Each call changes the program's lists and drives the
// client's windows, so it runs as a turn (app/turn_queue.h). Permi-x and
// word-x items are taken exactly as given; the words that never count and
// the trusted names lose their outer blanks, as in the room; an item that
// is empty or all blanks changes nothing. An item already on its list is
// not listed twice (docs/BEHAVIOUR.md, "Lists", for the room's copies).
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/chat_host.h"
#include "commands/moderation_log.h"
#include "commands/timed_ends.h"
#include "commands/undo_journal.h"
#include "host/chat_line.h"
#include "state/list_file.h"
#include "state/program_state.h"
#include "state/settings_store.h"

namespace vornic {

// What an add came to.
enum class ListAddOutcome {
  Added,         // a new entry
  EndChanged,    // the entry was there; it is permanent or timed as asked now
  AlreadyThere,  // the entry was there as asked: nothing changed
  Blank,         // empty or all blanks: nothing changed
};

class ListEditor {
 public:
  struct Parts {
    ProgramState& state;
    SettingsStore& settings;  // the counters
    ListFiles& lists;
    ChatHost& host;
    ModerationLog& log;
    TimedEnds& timed;
    UndoJournal& undo;  // each change is one "!undo" can take back
  };
  // Every reference must outlive the editor.
  explicit ListEditor(Parts parts);

  // Puts `name` on permi-x, for `minutes` (0: for good), and raises the
  // "permi" counter as "!px" does. The member is not looked for in the
  // room: he is caught when he next speaks.
  ListAddOutcome AddPermi(const std::string& name, std::int64_t minutes);
  // Takes each of `entries` off permi-x: the entry of exactly that text
  // (every copy of it), never one that merely contains it. Its end goes,
  // and the member of exactly that name is unignored in the room in front,
  // without a word there. The file is saved once. Returns the entries
  // taken off; one that is no longer listed is passed over.
  std::size_t RemovePermi(std::span<const std::string> entries);

  // Puts `word` on word-x and raises the "word" counter as "!wxadd" does.
  ListAddOutcome AddWord(const std::string& word);
  // Takes each of `words` off word-x, exactly that text; saved once.
  std::size_t RemoveWords(std::span<const std::string> words);

  // The words that never count for word-x ("!wxallow", "!wxunallow"), as
  // for word-x but without a counter.
  ListAddOutcome AddAllowed(const std::string& word);
  std::size_t RemoveAllowed(std::span<const std::string> words);

  // The trusted members ("!trust", "!untrust"), exactly as given; the log
  // names each.
  ListAddOutcome AddTrusted(const std::string& name);
  std::size_t RemoveTrusted(std::span<const std::string> names);

  // The places links may point at ("!linkallow", "!linkunallow"), exactly
  // as given, without a counter.
  ListAddOutcome AddLinkPlace(const std::string& place);
  std::size_t RemoveLinkPlaces(std::span<const std::string> places);

  // The room's commands, each change noted as one of the line's in `room`
  // ("command" made it) and logged without a source. Where the command's
  // notice goes between the change and its save, `tell` posts it.

  // "!px", "!pxfor": `name` appended (a copy each time), with `walked` (the
  // ignore the command did) one change, counted, told, saved; its end
  // `end`, or none: for good.
  void AppendPermi(WindowHandle room, std::vector<UndoStep> walked, const std::string& name,
                   std::optional<std::int64_t> end, const std::function<void()>& tell);
  // "!wxadd": `word` appended (a copy each time), counted, told, saved.
  void AppendWord(WindowHandle room, const std::string& word, const std::function<void()>& tell);
  // "!unpx", "!wxrem": every entry of `list` that contains `needle`
  // (ignoring case) taken off, each logged, told and saved in turn (a
  // permi-x entry's end goes with it); one change.
  void RemoveContaining(WindowHandle room, UndoList list, const std::string& needle,
                        const std::function<void()>& tell);
  // "!wxallow": `word` listed once (compared exactly); true when added.
  bool AllowOnce(WindowHandle room, const std::string& word);
  // "!wxunallow": every allowed word that is `word`, ignoring case and
  // outer blanks; true when any went.
  bool UnallowExactly(WindowHandle room, const std::string& word);
  // "!trust": `name` listed once (as screen names compare); true when added.
  bool TrustOnce(WindowHandle room, const std::string& name);
  // "!untrust": every trusted name that is `name` (as screen names
  // compare); true when any went.
  bool UntrustExactly(WindowHandle room, const std::string& name);
  // "!linkallow": `place` listed once (compared exactly); true when added.
  bool AllowLinkOnce(WindowHandle room, const std::string& place);
  // "!linkunallow": every place that `matches` (the link guard's reading of
  // places); true when any went.
  bool UnallowLinks(WindowHandle room, const std::function<bool(const std::string&)>& matches);

  // "!undo": the last copy of `item` added to `list` taken off (a permi-x
  // entry's end with its last copy; while a copy stays, the entry gets back
  // `end`, the end it had before the add, or none: permanent); false when
  // it is no longer listed.
  bool TakeBackAdded(UndoList list, const std::string& item,
                     std::optional<std::int64_t> end = std::nullopt);
  // "!undo": an item removed put back where it stood, with its end.
  void PutBackRemoved(const UndoStep& removed);
  // "!undo": a permi-x entry's end as it was before the Lists window
  // changed it; false when the entry is no longer listed.
  bool PutBackEnd(const UndoStep& changed);

 private:
  StringList& ListOf(UndoList list);
  ListFile& FileOf(UndoList list);
  void Save(UndoList list);
  // An item the room's commands take off by a test of their own, one
  // change; true when any went.
  bool RemoveWhere(WindowHandle room, UndoList list,
                   const std::function<bool(const std::string&)>& matches);
  void Journal(WindowHandle room, std::string_view origin, std::vector<UndoStep> steps);
  // An item the room's commands list once (compared exactly), logged
  // without a name; true when added.
  bool ListOnce(WindowHandle room, UndoList list, const std::string& item);

  void Record(LogEvent event, const std::string& name, const std::string& detail);
  void Save(ListFile& file, StringList& list);
  void SavePermi();
  // An item put on, or taken off, a list of plain items; `kind` names the
  // list in the log.
  // `named`: the log names the item as the member it concerns.
  ListAddOutcome AddItem(ListFile& file, StringList& list, std::string_view kind,
                         UndoList undoList, const std::string& item, bool named = false);
  std::size_t RemoveItems(ListFile& file, StringList& list, std::string_view kind,
                          UndoList undoList, std::span<const std::string> items,
                          bool named = false);
  void Journal(std::vector<UndoStep> steps);

  Parts parts_;
};

}  // namespace vornic
