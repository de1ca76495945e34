#pragma once
// The owner's changes to the lists made outside the room (the Lists
// window): the same lists, files, counters and moderation log as the room
// commands, but nothing is ever posted in the room, and the room list is
// walked only to lift the ignore of a name taken off permi-x.
//
// Each call changes the program's lists and drives the client's windows, so
// it runs as a turn (app/turn_queue.h). Items are taken exactly as given;
// an item that is empty or all blanks changes nothing. An item already on
// its list is not listed twice.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "commands/chat_host.h"
#include "commands/moderation_log.h"
#include "commands/timed_ends.h"
#include "commands/undo_journal.h"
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

 private:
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
