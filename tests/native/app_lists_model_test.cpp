// What the Lists window shows: the durations offered, the filter, the ends
// of timed entries, and following every change, whatever turn made it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/lists_model.h"
#include "app/turn_queue.h"
#include "app/window_place.h"
#include "commands/list_editor.h"
#include "fake_window_system.h"
#include "fakes/handler_rig.h"
#include "state/calendar.h"

namespace vornic {
namespace {

std::vector<std::string> Rows(const ShownList& list) {
  std::vector<std::string> rows;
  for (std::size_t row = 0; row < list.RowCount(); ++row) rows.push_back(list.ItemAt(row));
  return rows;
}
std::vector<std::string> Ends(const ShownList& list) {
  std::vector<std::string> ends;
  for (std::size_t row = 0; row < list.RowCount(); ++row) ends.push_back(list.EndAt(row));
  return ends;
}
std::int64_t Minute(const char* text) { return *ParseMinute(text); }

TEST(ListsModel, TheDurationsOffered) {
  std::vector<std::pair<std::string, std::int64_t>> offered;
  for (const PermiDuration& duration : kPermiDurations)
    offered.emplace_back(duration.label, duration.minutes);
  EXPECT_EQ(offered, (std::vector<std::pair<std::string, std::int64_t>>{
                         {"Always", 0}, {"1 hour", 60}, {"1 day", 1440}, {"7 days", 10080},
                         {"30 days", 43200}}));
}

TEST(ListsModel, TheFilterKeepsTheItemsHoldingItIgnoringCase) {
  const StringList items{"Bobby", "bob", "Alice", "\xC3\x89RIC", "\xC3\xA9ric", "Carl", " spaced"};
  struct Case {
    const char* filter;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"", items},
      {"bob", {"Bobby", "bob"}},
      {"BOB", {"Bobby", "bob"}},
      {"bobby", {"Bobby"}},
      {"\xC3\xA9R", {"\xC3\x89RIC", "\xC3\xA9ric"}},  // letters beyond ASCII too
      {"ric", {"\xC3\x89RIC", "\xC3\xA9ric"}},
      {" ", {" spaced"}},  // a blank is a character like any other
      {"zz", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    ShownList list;
    list.Follow(items);
    list.SetFilter(c.filter);
    EXPECT_EQ(Rows(list), c.rows);
    EXPECT_EQ(list.ItemCount(), items.size());
  }
}

TEST(ListsModel, TheHeadingCountsWhatTheFilterLeaves) {
  ShownList list;
  EXPECT_EQ(list.Heading("Word-x"), "Word-x (0)");
  list.Follow({"noob", "noobs", "lol"});
  EXPECT_EQ(list.Heading("Word-x"), "Word-x (3)");
  // Narrowed key by key as the owner types.
  const std::pair<const char*, const char*> typed[] = {
      {"n", "Word-x (2 of 3)"}, {"no", "Word-x (2 of 3)"}, {"noobs", "Word-x (1 of 3)"},
      {"noobsx", "Word-x (0 of 3)"}, {"", "Word-x (3)"}};
  for (const auto& [filter, heading] : typed) {
    list.SetFilter(filter);
    EXPECT_EQ(list.Heading("Word-x"), heading) << filter;
  }
}

TEST(ListsModel, ATimedEntryShowsItsEndAndAnEntryForGoodNone) {
  ShownList list;
  list.Follow({"Bobby", "Al", "Bobby", "Bob"}, {{"Bobby", Minute("2024-05-08 20:16")},
                                                {"Gone", Minute("2024-05-09 10:00")}});
  EXPECT_EQ(Ends(list), (std::vector<std::string>{"2024-05-08 20:16", "", "2024-05-08 20:16", ""}));
  list.SetFilter("bob");
  EXPECT_EQ(Ends(list), (std::vector<std::string>{"2024-05-08 20:16", "2024-05-08 20:16", ""}));
}

TEST(ListsModel, FollowTakesOnlyWhatChangedAndKeepsTheFilterAndSelection) {
  ShownList list;
  EXPECT_FALSE(list.Follow({}));  // nothing to show, as before
  EXPECT_TRUE(list.Follow({"Bobby", "Al"}));
  EXPECT_FALSE(list.Follow({"Bobby", "Al"}));
  list.SetFilter("b");
  const std::vector<std::string> selected{list.ItemAt(0)};
  EXPECT_TRUE(list.Follow({"Bob", "Al", "Bobby"}));  // changed under the filter
  EXPECT_EQ(Rows(list), (std::vector<std::string>{"Bob", "Bobby"}));
  EXPECT_EQ(list.RowsOf(selected), std::vector<std::size_t>{1});
  // An end alone is a change.
  EXPECT_TRUE(list.Follow({"Bob", "Al", "Bobby"}, {{"Bob", Minute("2024-05-08 20:16")}}));
  EXPECT_EQ(Ends(list), (std::vector<std::string>{"2024-05-08 20:16", ""}));
  EXPECT_FALSE(list.Follow({"Bob", "Al", "Bobby"}, {{"Bob", Minute("2024-05-08 20:16")}}));
  // A selected item that left the list, or that the filter hides, has no row.
  EXPECT_TRUE(list.RowsOf({"Al", "Carl"}).empty());
  EXPECT_EQ(list.RowsOf({"Bobby", "Bob"}), (std::vector<std::size_t>{0, 1}));
}

TEST(ListsModel, TypeAheadFindsTheNextRowBeginningWithTheKeysTyped) {
  ShownList list;
  list.Follow({"Bobby", "al", "Bob", "Carl", "Albert"});
  EXPECT_EQ(list.RowStartingWith("b", 0), 0u);
  EXPECT_EQ(list.RowStartingWith("B", 1), 2u);
  EXPECT_EQ(list.RowStartingWith("AL", 2), 4u);
  EXPECT_EQ(list.RowStartingWith("bob", 3), 0u);  // round to the top
  EXPECT_EQ(list.RowStartingWith("alb", 0), 4u);
  EXPECT_EQ(list.RowStartingWith("zed", 0), std::nullopt);
  list.SetFilter("o");  // rows: Bobby, Bob
  EXPECT_EQ(list.RowStartingWith("bob", 1), 1u);
  EXPECT_EQ(list.RowStartingWith("carl", 0), std::nullopt);
  ShownList empty;
  EXPECT_EQ(empty.RowStartingWith("a", 0), std::nullopt);
}

// The window over the program: it follows after each turn, whatever made
// the change: the owner's command in the room, the window's own change, an
// end that came, and a list file read again from disk.
struct FollowingRig {
  testing::HandlerRig rig{false};
  testing::FakeWindowSystem fake;
  TranscriptFollower room{fake};
  TurnQueue turns{room, [this](const ChatLine& line) { rig.handler.OnChatLine(line); }};
  ListEditor editor{{rig.state, rig.settings, rig.lists, rig.host, rig.log, rig.timed,
                     rig.handler.Undo()}};
  ShownList permi, words;
  int changes = 0, turnsDone = 0;

  FollowingRig() {
    // As the window does while it is open.
    turns.AfterEachTurn([this] {
      ++turnsDone;
      changes += permi.Follow(rig.state.permiList, rig.permiEnds.names());
      changes += words.Follow(rig.state.wordList);
    });
  }
  void Load() {
    turns.Run([this] {
      rig.lists.word.Load(rig.state.wordList, {});
      rig.lists.permi.Load(rig.state.permiList, {});
      rig.timed.Start();
    });
  }
  void OwnerSays(const std::string& text) { turns.Run([this, text] { rig.Say("Owner", text); }); }
};

TEST(ListsModel, FollowsEveryTurnThatChangesALists) {
  FollowingRig f;
  f.rig.host.members = {"Owner", "Bobby"};
  f.Load();
  EXPECT_EQ(f.changes, 0);

  f.OwnerSays("!wxadd noob");
  EXPECT_EQ(Rows(f.words), std::vector<std::string>{"noob"});
  f.OwnerSays("!px bob");
  EXPECT_EQ(Rows(f.permi), std::vector<std::string>{"Bobby"});
  f.turns.Run([&] { f.editor.AddPermi("Al", 60); });
  EXPECT_EQ(Rows(f.permi), (std::vector<std::string>{"Bobby", "Al"}));
  EXPECT_EQ(Ends(f.permi), (std::vector<std::string>{"", "2024-05-01 21:16"}));
  EXPECT_EQ(f.changes, 3);

  // A turn that changes no list leaves the window as it is.
  f.OwnerSays("!handle?");
  f.turns.Run([&] { f.rig.timed.RunDue(); });
  EXPECT_EQ(f.changes, 3);

  // Al's end comes.
  f.rig.now.hour += 2;
  f.turns.Run([&] { f.rig.timed.RunDue(); });
  EXPECT_EQ(Rows(f.permi), std::vector<std::string>{"Bobby"});
  f.OwnerSays("!unpx bob");
  EXPECT_EQ(f.permi.RowCount(), 0u);
  EXPECT_EQ(f.changes, 5);
  EXPECT_EQ(f.turnsDone, 8);
}

TEST(ListsModel, FollowsAListFileReadAgainFromDisk) {
  FollowingRig f;
  // word.txt is held open by another program at the start: its items are
  // not in memory, and the window shows none.
  const std::string& path = f.rig.paths.word;
  f.rig.files.files[path] = "noob\r\nlol\r\n";
  f.rig.files.held.insert(path);
  f.Load();
  EXPECT_EQ(f.words.RowCount(), 0u);
  // Let go; the next change reads the file again and keeps its items.
  f.rig.files.held.erase(path);
  f.turns.Run([&] { f.editor.AddWord("zzz"); });
  EXPECT_EQ(Rows(f.words), (std::vector<std::string>{"zzz", "noob", "lol"}));
}

TEST(WindowPlace, ReadsBackWhatItWritesAndNothingElse) {
  const WindowPlace places[] = {{120, 80, 760, 560, false}, {-1900, -8, -20, 1040, true}};
  for (const WindowPlace& place : places) {
    EXPECT_EQ(ParseWindowPlace(FormatWindowPlace(place)), place) << FormatWindowPlace(place);
  }
  EXPECT_EQ(FormatWindowPlace(places[0]), "120 80 760 560 0");
  for (const char* refused :
       {"", "120 80 760 560", "120 80 760 560 0 1", "120 80 760 560 2", "120  80 760 560 0",
        " 120 80 760 560 0", "120 80 760 560 0 ", "+120 80 760 560 0", "120 80 120 560 0",
        "120 80 760 79 0", "a b c d e", "120 80 760.5 560 0", "0 0 1000001 10 0",
        "-2147483648 0 10 10 0", "99999999999 0 10 10 0"}) {
    EXPECT_EQ(ParseWindowPlace(refused), std::nullopt) << "'" << refused << "'";
  }
}

}  // namespace
}  // namespace vornic
