#include <gtest/gtest.h>

#include "fakes/list_rig.h"
#include "state/list_file.h"

namespace vornic {
namespace {

using testing::kUser;
using testing::kUserFolder;
using testing::kUsual;
using testing::ListRig;
using testing::MemoryFileStore;
using testing::RecordingStorageStatus;
using Entry = RecordingStorageStatus::Entry;

TEST(ParseListFields, SplitsByTheFieldRules) {
  struct Case {
    std::string contents;
    StringList items;
  } cases[] = {
      {"", {}},
      {"noob\r\nlamer\r\n", {"noob", "lamer"}},
      {"a\nb\rc\r\n", {"a", "b", "c"}},           // every line end
      {"a, b\r\n", {"a", "b"}},                   // comma splits, blank skipped
      {"   lead\r\n", {"lead"}},
      {"trail  \r\n", {"trail  "}},
      {"\"x, y\"\r\n", {"x, y"}},                 // quoted comma kept
      {"  \"q\"junk,next\r\n", {"q", "next"}},    // after the quote: dropped
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},         // empty line, empty item
      {"\r\n", {""}},
      {"a,\r\n", {"a", ""}},
      {"last", {"last"}},                         // no final line end
      {"\"open, to\r\nthe end", {"open, to\r\nthe end"}},
      {std::string("n\0l\r\n", 5), {std::string("n\0l", 3)}},
      {"a\"b\r\n", {"a\"b"}},                     // a quote inside a plain item
      {"\"\"\r\n", {""}},                         // an empty quoted item
      // Two double quotes in a row inside a quoted item stand for one.
      {"\"say \"\"hi\"\", ok\"\r\n", {"say \"hi\", ok"}},
      {"\"\"\"\"\r\n", {"\""}},
      {"\"\"\"lead\"\r\n", {"\"lead"}},
      {"\"end\"\"\"\r\nnext\r\n", {"end\"", "next"}},
      {"\"open\"\"", {"open\""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseListFields(c.contents), c.items) << c.contents;
  }
}

TEST(ParseListFields, SurvivesHugeLinesAndJunk) {
  const std::string longLine(1 << 20, 'x');
  EXPECT_EQ(ParseListFields(longLine), StringList{longLine});
  std::string junk;
  for (int i = 0; i < 100000; ++i) junk += static_cast<char>((i * 131) % 256);
  const StringList items = ParseListFields(junk);
  EXPECT_FALSE(items.empty());
}

TEST(FormatListFile, QuotesOnlyTheItemsThatNeedIt) {
  struct Case {
    std::string item;
    std::string written;
  } cases[] = {
      {"noob", "noob\r\n"},
      {"", "\r\n"},
      {"Bobby Z", "Bobby Z\r\n"},
      {"trail  ", "trail  \r\n"},
      {"a\"b", "a\"b\r\n"},
      {"caf\xC3\xA9", "caf\xC3\xA9\r\n"},
      {"go away, loser", "\"go away, loser\"\r\n"},
      {"  lead", "\"  lead\"\r\n"},
      {"\tTab", "\"\tTab\"\r\n"},
      {"\"quoted\" start", "\"\"\"quoted\"\" start\"\r\n"},
      {"\"", "\"\"\"\"\r\n"},
      {"say \"hi\", ok", "\"say \"\"hi\"\", ok\"\r\n"},
      {"two\r\nlines", "\"two\r\nlines\"\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatListFile({c.item}), c.written) << c.item;
  }
}

TEST(FormatListFile, EveryItemReadsBackAsItWasAdded) {
  const StringList items = {
      "noob",        "go away, loser", "\"quoted\" start", "  lead",
      "\tTab",       "trail \t",       "a\"b",             "\"",
      "",            ",",              "say \"hi\", ok",   " \" , \"\" ",
      "\"\"",        "caf\xC3\xA9, \xC2\xBB", "x\ry\nz",    "last"};
  EXPECT_EQ(ParseListFields(FormatListFile(items)), items);
  for (const std::string& item : items) {
    EXPECT_EQ(ParseListFields(FormatListFile({item})), StringList{item}) << item;
  }
}

TEST(ListFile, SaveThenLoadGivesEveryItemBack) {
  ListRig rig;
  StringList list{"noob", "go away, loser", "\"q", "  lead", ""};
  rig.Start(list).Save(list);
  EXPECT_EQ(rig.files.files[kUsual],
            "noob\r\n\"go away, loser\"\r\n\"\"\"q\"\r\n\"  lead\"\r\n\r\n");

  StringList loaded{"kept"};
  rig.Start(loaded);
  EXPECT_EQ(loaded, (StringList{"kept", "noob", "go away, loser", "\"q",
                                "  lead", ""}));
}

TEST(ListFile, EmptyListGivesEmptyFileAndLoadsEmpty) {
  ListRig rig;
  StringList list;
  rig.Start(list).Save(list);
  EXPECT_EQ(rig.files.files.at(kUsual), "");
  StringList loaded;
  rig.Start(loaded);
  EXPECT_TRUE(loaded.empty());
}

TEST(ListFile, MissingFileLeavesListAndRunsNoEvents) {
  ListRig rig;
  StringList list{"a"};
  int pumps = 0;
  ListFile(rig.files, rig.status, kUsual, kUserFolder).Load(list, [&] { ++pumps; });
  EXPECT_EQ(list, StringList{"a"});
  EXPECT_EQ(pumps, 0);
  EXPECT_TRUE(rig.status.reports.empty());
}

// A save before the load would replace the file's items with a memory that
// never held them.
TEST(ListFile, AListNeverLoadedIsNeverSaved) {
  ListRig rig;
  rig.files.files[kUsual] = "Bobby\r\nCarl99\r\n";
  StringList list{"Zed"};
  ListFile file(rig.files, rig.status, kUsual, kUserFolder);
  EXPECT_FALSE(file.Save(list));
  EXPECT_EQ(rig.files.files[kUsual], "Bobby\r\nCarl99\r\n");
  EXPECT_EQ(rig.files.writes, 0);
  using Entry = testing::RecordingStorageStatus::Entry;
  EXPECT_EQ(rig.status.reports,
            (std::vector<Entry>{{"word.txt", ListFileProblem::NotLoaded, kUsual}}));
  // Once loaded, the same list saves with the file's items.
  file.Load(list, nullptr);
  EXPECT_TRUE(file.Save(list));
  EXPECT_EQ(rig.files.files[kUsual], "Zed\r\nBobby\r\nCarl99\r\n");
}

// --- Where the list lives.

TEST(ListFile, StaysInTheUsualPlaceWhileItCanBeReplacedThere) {
  ListRig rig;
  rig.files.files[kUsual] = "noob\r\n";
  StringList list;
  ListFile file = rig.Start(list);
  list.push_back("lamer");
  EXPECT_TRUE(file.Save(list));
  EXPECT_EQ(rig.files.files[kUsual], "noob\r\nlamer\r\n");
  EXPECT_EQ(rig.files.files.count(kUser), 0u);
  EXPECT_FALSE(rig.files.folders.count(kUserFolder)) << "a folder made for nothing";
  EXPECT_EQ(file.Path(), kUsual);
  EXPECT_EQ(rig.status.reports,
            (std::vector<Entry>{{"word.txt", ListFileProblem::None, kUsual}}));
}

TEST(ListFile, MovesWholeToTheUsersFolderWhenTheUsualPlaceRefusesAndStaysThere) {
  ListRig rig;
  rig.files.files[kUsual] = "noob\r\n";
  rig.files.unwritable.insert(kUsual);
  StringList list;
  ListFile file = rig.Start(list);
  list.push_back("lamer");
  EXPECT_TRUE(file.Save(list));  // stored whole, in the user's folder
  // The user's copy starts from the usual file's items; that file stays.
  EXPECT_EQ(rig.files.files[kUser], "noob\r\nlamer\r\n");
  EXPECT_EQ(rig.files.files[kUsual], "noob\r\n");
  EXPECT_EQ(file.Path(), kUser);
  EXPECT_EQ(rig.status.reports,
            (std::vector<Entry>{{"word.txt", ListFileProblem::None, kUser}}));

  // Writable again, the usual place is still left alone: one list, one place.
  rig.files.unwritable.clear();
  list.push_back("n00b");
  file.Save(list);
  EXPECT_EQ(rig.files.files[kUser], "noob\r\nlamer\r\nn00b\r\n");
  EXPECT_EQ(rig.files.files[kUsual], "noob\r\n");

  // The next start reads the user's copy only.
  rig.files.files[kUsual] = "stale\r\n";
  StringList next;
  ListFile again = rig.Start(next);
  EXPECT_EQ(next, (StringList{"noob", "lamer", "n00b"}));
  next.push_back("fourth");
  again.Save(next);
  EXPECT_EQ(rig.files.files[kUsual], "stale\r\n");
  EXPECT_EQ(rig.files.files[kUser], "noob\r\nlamer\r\nn00b\r\nfourth\r\n");
}

TEST(ListFile, AnEmptyUsersCopyIsStillTheList) {
  ListRig rig;
  rig.files.files[kUsual] = "old\r\n";
  rig.files.folders.insert(kUserFolder);
  rig.files.files[kUser] = "";
  StringList list;
  rig.Start(list);
  EXPECT_TRUE(list.empty());
}

TEST(ListFile, FailedSaveEverywhereKeepsTheChangeInMemoryAndIsReported) {
  struct Case {
    const char* title;
    std::string userFolder;
    bool userRefuses;
    std::string reported;
  } cases[] = {
      {"no user's folder", "", false, kUsual},
      {"user's copy refused", kUserFolder, true, kUser},
      {"user's folder cannot be made", "C:\\nowhere\\Vornic", false,
       "C:\\nowhere\\Vornic\\word.txt"},
  };
  for (const Case& c : cases) {
    ListRig rig;
    rig.userFolder = c.userFolder;
    rig.files.files[kUsual] = "old\r\n";
    rig.files.unwritable.insert(kUsual);
    if (c.userRefuses) rig.files.unwritable.insert(kUser);
    StringList list;
    ListFile file = rig.Start(list);
    list.push_back("new");
    EXPECT_FALSE(file.Save(list)) << c.title;
    EXPECT_EQ(file.Path(), kUsual) << c.title;  // the file that lacks the change
    EXPECT_EQ(file.FailedPath(), c.reported) << c.title;  // the log names what the bar names
    EXPECT_EQ(list, (StringList{"old", "new"})) << c.title;
    EXPECT_EQ(rig.files.files[kUsual], "old\r\n") << c.title;
    EXPECT_EQ(rig.files.files.count(kUser), 0u) << c.title;
    EXPECT_EQ(rig.status.reports,
              (std::vector<Entry>{{"word.txt", ListFileProblem::NotSaved, c.reported}}))
        << c.title;

    // Once a place takes it, the whole list is stored and the report clears.
    rig.files.unwritable.clear();
    list.push_back("newer");
    EXPECT_TRUE(file.Save(list)) << c.title;
    EXPECT_EQ(rig.files.files[kUsual], "old\r\nnew\r\nnewer\r\n") << c.title;
    EXPECT_EQ(rig.status.reports.back(),
              (Entry{"word.txt", ListFileProblem::None, kUsual}))
        << c.title;
  }
}

// A folder where a list file should be holds no list: it reads as no file,
// and a save there fails as a refused one does, so the list moves to (or
// stays in) the other place. Reading it as "unreadable" would keep every
// change in memory until exit.
TEST(ListFile, AFolderInAListsPlaceHoldsNoListAndTakesNoSave) {
  struct Case {
    const char* title;
    bool folderAtUsual;
    bool folderAtUser;
    bool usualRefuses;
    StringList loaded;
    std::string storedIn;  // "" when no place takes the list
    Entry report;
  } cases[] = {
      {"a folder at C:\\windows\\word.txt", true, false, false, {}, kUser,
       {"word.txt", ListFileProblem::None, kUser}},
      {"a folder at the user's word.txt", false, true, false, {"noob"}, kUsual,
       {"word.txt", ListFileProblem::None, kUsual}},
      {"a folder at the user's word.txt, C:\\windows refuses", false, true, true,
       {"noob"}, "", {"word.txt", ListFileProblem::NotSaved, kUser}},
      {"folders in both places", true, true, false, {}, "",
       {"word.txt", ListFileProblem::NotSaved, kUser}},
  };
  for (const Case& c : cases) {
    ListRig rig;
    if (c.folderAtUsual) {
      rig.files.folders.insert(kUsual);
    } else {
      rig.files.files[kUsual] = "noob\r\n";
    }
    if (c.folderAtUser) rig.files.folders.insert({kUserFolder, kUser});
    if (c.usualRefuses) rig.files.unwritable.insert(kUsual);
    StringList list;
    ListFile file = rig.Start(list);
    EXPECT_EQ(list, c.loaded) << c.title;
    EXPECT_TRUE(rig.status.reports.empty()) << c.title << ": a folder is no unreadable file";

    list.push_back("lamer");
    EXPECT_EQ(file.Save(list), !c.storedIn.empty()) << c.title;
    EXPECT_EQ(file.StoredWhole(), !c.storedIn.empty()) << c.title;
    EXPECT_EQ(rig.status.reports.back(), c.report) << c.title;
    StringList expected = c.loaded;
    expected.push_back("lamer");
    EXPECT_EQ(list, expected) << c.title;
    if (!c.storedIn.empty()) {
      EXPECT_EQ(file.Path(), c.storedIn) << c.title;
      EXPECT_EQ(rig.files.files[c.storedIn], FormatListFile(expected)) << c.title;
      StringList next;  // the next start finds the list where it went
      rig.Start(next);
      EXPECT_EQ(next, expected) << c.title;
    }
    if (!c.folderAtUsual) {
      EXPECT_EQ(rig.files.files[kUsual],
                c.storedIn == kUsual ? "noob\r\nlamer\r\n" : "noob\r\n")
          << c.title;
    }
    EXPECT_TRUE(!c.folderAtUsual || !rig.files.files.count(kUsual)) << c.title;
    EXPECT_TRUE(!c.folderAtUser || !rig.files.files.count(kUser)) << c.title;
  }
}

// What the exit's last save asks: does the list hold a change no file has?
TEST(ListFile, StoredWholeUntilASaveFailsAndAgainOnceOneWorks) {
  ListRig rig;
  rig.userFolder = "";
  rig.files.files[kUsual] = "noob\r\n";
  rig.files.held.insert(kUsual);
  StringList list;
  ListFile file = rig.Start(list);
  EXPECT_TRUE(file.StoredWhole()) << "unreadable but unchanged: nothing to store";
  list.push_back("lamer");
  EXPECT_FALSE(file.Save(list));
  EXPECT_FALSE(file.StoredWhole());
  rig.files.held.clear();
  rig.files.unwritable.insert(kUsual);
  EXPECT_FALSE(file.Save(list));
  EXPECT_FALSE(file.StoredWhole());
  rig.files.unwritable.clear();
  EXPECT_TRUE(file.Save(list));
  EXPECT_TRUE(file.StoredWhole());
  EXPECT_EQ(rig.files.files[kUsual], "lamer\r\nnoob\r\n");
}

// --- A file that is there but cannot be read.

TEST(ListFile, UnreadableFileIsNeverReplacedUntilItReadsAgain) {
  for (const bool inUsersFolder : {false, true}) {
    ListRig rig;
    const std::string path = inUsersFolder ? kUser : kUsual;
    if (inUsersFolder) rig.files.folders.insert(kUserFolder);
    rig.files.files[path] = "noob\r\nlamer\r\n";
    rig.files.held.insert(path);
    StringList list;
    ListFile file = rig.Start(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(rig.status.reports,
              (std::vector<Entry>{{"word.txt", ListFileProblem::Unreadable, path}}));

    // Changes stay in memory; nothing is written anywhere.
    list.push_back("n00b");
    EXPECT_FALSE(file.Save(list));
    list.push_back("l4mer");
    EXPECT_FALSE(file.Save(list));
    EXPECT_EQ(file.Path(), path);
    EXPECT_EQ(rig.files.writes, 0);
    EXPECT_EQ(rig.files.files[path], "noob\r\nlamer\r\n");
    EXPECT_EQ(rig.files.files.count(inUsersFolder ? kUsual : kUser), 0u);
    EXPECT_EQ(rig.status.reports.back(),
              (Entry{"word.txt", ListFileProblem::Unreadable, path}));
    EXPECT_EQ(list, (StringList{"n00b", "l4mer"}));

    // Released: the next save reads the file and keeps its items.
    rig.files.held.clear();
    list.push_back("last");
    EXPECT_TRUE(file.Save(list));
    EXPECT_EQ(list, (StringList{"n00b", "l4mer", "last", "noob", "lamer"}));
    EXPECT_EQ(rig.files.files[path], FormatListFile(list));
    EXPECT_EQ(rig.status.reports.back(),
              (Entry{"word.txt", ListFileProblem::None, path}));

    // From then on the list is whole in memory: a save reads the file once,
    // for another program's change, and appends nothing of it.
    const int reads = rig.files.reads;
    list.pop_back();
    file.Save(list);
    EXPECT_EQ(rig.files.reads, reads + 1);
    EXPECT_EQ(rig.files.files[path], "n00b\r\nl4mer\r\nlast\r\nnoob\r\n");
  }
}

TEST(MergeListChanges, KeepsTheirChangesAndMine) {
  struct Case {
    const char* title;
    StringList base, mine, theirs, merged;
  } cases[] = {
      {"nothing changed", {"a", "b"}, {"a", "b"}, {"a", "b"}, {"a", "b"}},
      {"only theirs: theirs", {"a"}, {"a"}, {"b", "a", "c"}, {"b", "a", "c"}},
      {"only mine: mine", {"a", "b"}, {"a", "c"}, {"a", "b"}, {"a", "c"}},
      {"both added: theirs, then mine", {"a"}, {"a", "m"}, {"a", "t"}, {"a", "t", "m"}},
      {"I removed one they kept", {"a", "b"}, {"b"}, {"a", "b", "t"}, {"b", "t"}},
      {"they removed one I kept", {"a", "b"}, {"a", "b", "m"}, {"b"}, {"b", "m"}},
      {"copies count: one of two removed", {"a", "a"}, {"a"}, {"a", "a", "t"}, {"a", "t"}},
      {"copies count: a second copy added", {"a"}, {"a", "a"}, {"a"}, {"a", "a"}},
      {"both removed the same", {"a", "b"}, {"b"}, {"b"}, {"b"}},
      {"emptied by hand, mine added", {"a", "b"}, {"a", "b", "m"}, {}, {"m"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MergeListChanges(c.base, c.mine, c.theirs), c.merged) << c.title;
  }
}

// The owner edits the file by hand while the list is in memory: a refresh
// takes the edit in, and a save never writes over it.
TEST(ListFile, AChangeByAnotherProgramIsTakenInAndKeptThroughASave) {
  ListRig rig;
  rig.files.files[kUsual] = "noob\r\n";
  StringList list;
  ListFile file = rig.Start(list);
  const int writes = rig.files.writes;

  rig.files.files[kUsual] = "noob\r\nhand added\r\n";
  EXPECT_TRUE(file.Refresh(list));
  EXPECT_EQ(list, (StringList{"noob", "hand added"}));
  EXPECT_FALSE(file.Refresh(list)) << "the same file again is no change";
  EXPECT_EQ(rig.files.writes, writes) << "a refresh writes nothing";

  // Edited again, then a change of ours before any refresh: both kept.
  rig.files.files[kUsual] = "hand added\r\nsecond\r\n";
  list.push_back("ours");
  EXPECT_TRUE(file.Save(list));
  EXPECT_EQ(list, (StringList{"hand added", "second", "ours"}));
  EXPECT_EQ(rig.files.files[kUsual], "hand added\r\nsecond\r\nours\r\n");

  // A file held open, or gone, now changes nothing in memory.
  rig.files.held.insert(kUsual);
  EXPECT_FALSE(file.Refresh(list));
  rig.files.held.clear();
  rig.files.files.erase(kUsual);
  EXPECT_FALSE(file.Refresh(list));
  EXPECT_EQ(list, (StringList{"hand added", "second", "ours"}));
}

// The program's look every few seconds reads a file only when its size or
// last-write time changed, or when it was not read whole for a minute (a
// clock that lies keeps the time when the file changes).
TEST(ListFile, TheLookEveryFewSecondsReadsOnlyAChangedFileOrOnceAMinute) {
  ListRig rig;
  rig.files.files[kUsual] = "noob\r\n";
  StringList list;
  ListFile file = rig.Start(list);
  double now = 1000;
  EXPECT_FALSE(file.RefreshIfChanged(list, now));  // the first look reads whole
  const int reads = rig.files.reads;
  for (int look = 0; look < 11; ++look) EXPECT_FALSE(file.RefreshIfChanged(list, now += 5));
  EXPECT_EQ(rig.files.reads, reads) << "an unchanged file is not read";

  rig.files.files[kUsual] = "noob\r\nhand added\r\n";
  EXPECT_TRUE(file.RefreshIfChanged(list, now += 5));
  EXPECT_EQ(list, (StringList{"noob", "hand added"}));
  EXPECT_EQ(rig.files.reads, reads + 1);

  // Our own save is no change to read again.
  list.push_back("ours");
  EXPECT_TRUE(file.Save(list));
  const int afterSave = rig.files.reads;
  EXPECT_FALSE(file.RefreshIfChanged(list, now += 5));
  EXPECT_EQ(rig.files.reads, afterSave);

  // An edit whose stamp stays as it was is taken in within a minute.
  rig.files.frozenStamps[kUsual] = *rig.files.StampOf(kUsual);
  rig.files.files[kUsual] = "noob\r\nhand added\r\nours\r\nsame stamp\r\n";
  const double edited = now;
  while (!file.RefreshIfChanged(list, now += 5)) ASSERT_LT(now - edited, 120);
  EXPECT_LE(now - edited, ListFile::kReadAtLeastEvery + 5);
  EXPECT_EQ(list, (StringList{"noob", "hand added", "ours", "same stamp"}));
  rig.files.frozenStamps.clear();

  // A file held open at a look is looked at again at the next, as is one
  // that was gone and comes back.
  rig.files.files[kUsual] = "noob\r\n";
  rig.files.held.insert(kUsual);
  EXPECT_FALSE(file.RefreshIfChanged(list, now += 5));
  rig.files.held.clear();
  EXPECT_TRUE(file.RefreshIfChanged(list, now += 5));
  EXPECT_EQ(list, StringList{"noob"});
  rig.files.files.erase(kUsual);
  EXPECT_FALSE(file.RefreshIfChanged(list, now += 5));
  EXPECT_FALSE(file.RefreshIfChanged(list, now += 5));
  rig.files.files[kUsual] = "back\r\n";
  EXPECT_TRUE(file.RefreshIfChanged(list, now += 5));
  EXPECT_EQ(list, StringList{"back"});
}

// A file that could not be read at the start is read by a refresh as a
// save would read it; a change held only in memory is then stored.
TEST(ListFile, ARefreshReadsAFileThatCouldNotBeReadBefore) {
  ListRig rig;
  rig.files.files[kUsual] = "noob\r\n";
  rig.files.held.insert(kUsual);
  StringList list;
  ListFile file = rig.Start(list);
  EXPECT_FALSE(file.ItemsKnown());
  EXPECT_FALSE(file.Refresh(list));
  rig.files.held.clear();
  EXPECT_TRUE(file.Refresh(list));
  EXPECT_TRUE(file.ItemsKnown());
  EXPECT_EQ(list, StringList{"noob"});
  EXPECT_EQ(rig.status.reports.back(), (Entry{"word.txt", ListFileProblem::None, kUsual}));

  ListRig held;
  held.files.files[kUsual] = "noob\r\n";
  held.files.held.insert(kUsual);
  StringList changed;
  ListFile heldFile = held.Start(changed);
  changed.push_back("lamer");
  EXPECT_FALSE(heldFile.Save(changed));
  held.files.held.clear();
  EXPECT_TRUE(heldFile.Refresh(changed));
  EXPECT_EQ(held.files.files[kUsual], "lamer\r\nnoob\r\n");
  EXPECT_TRUE(heldFile.StoredWhole());
}

TEST(ListFile, UnreadableUsualFileNeverStartsAUsersCopyWithoutItsItems) {
  ListRig rig;
  rig.files.files[kUsual] = "noob\r\n";
  rig.files.held.insert(kUsual);  // held open: neither read nor replaced
  StringList list;
  ListFile file = rig.Start(list);
  list.push_back("lamer");
  file.Save(list);
  EXPECT_EQ(rig.files.files.count(kUser), 0u);
  EXPECT_EQ(rig.files.files[kUsual], "noob\r\n");

  // Readable but still not replaceable: the user's copy gets both items.
  rig.files.held.clear();
  rig.files.unwritable.insert(kUsual);
  file.Save(list);
  EXPECT_EQ(rig.files.files[kUser], "lamer\r\nnoob\r\n");
  EXPECT_EQ(rig.files.files[kUsual], "noob\r\n");
}

TEST(ListFile, AListThatVanishedWhileUnreadableIsSavedWithTheChanges) {
  ListRig rig;
  rig.files.files[kUsual] = "noob\r\n";
  rig.files.held.insert(kUsual);
  StringList list;
  ListFile file = rig.Start(list);
  rig.files.held.clear();
  rig.files.files.erase(kUsual);
  list.push_back("lamer");
  file.Save(list);
  EXPECT_EQ(rig.files.files[kUsual], "lamer\r\n");
}

}  // namespace
}  // namespace vornic
