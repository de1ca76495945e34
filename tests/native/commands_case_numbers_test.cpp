// Case numbers: every action on a member numbered, its lines sharing the
// number in a sixth field, the others left as they were; counting on
// across restarts and days, never used twice, also when the number file
// was not saved or Vornic was killed mid-line; and the first line of a run
// on a line of its own after a line cut by a kill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/daily_moderation_log.h"
#include "fakes/handler_rig.h"
#include "fakes/memory_file_store.h"
#include "fakes/memory_log_store.h"

namespace vornic {
namespace {

using testing::HandlerRig;
using testing::MemoryFileStore;
using testing::MemoryLogStore;

constexpr const char* kFolder = "C:\\Users\\Owner\\AppData\\Local\\Vornic";

TEST(CaseNumbers, EachActionOnAMemberIsOneCaseAndTheRoomHearsItInVornicsOwnNotices) {
  HandlerRig rig(true, true);
  rig.host.members = {"Owner", "Bob", "Al", "Cy"};
  rig.state.wordList = {"spam"};
  rig.state.wordxEnabled = true;
  rig.Say("Bob", "spam");                // #1: word-catch and ignore
  rig.Say("Owner", "!px al");            // #2: ignore and list-add
  rig.Say("Owner", "!pxfor 1h cy");      // #3
  rig.Say("Owner", "!flood 2 10 10");    // no case: no member
  rig.host.now += 20;
  rig.Say("Zed", "a");
  rig.Say("Zed", "b");                   // #4: not in the room, ignore-failed
  const std::vector<std::string> expected = {
      "2024-05-01 20:15:07\tLobby\tword-catch\tBob\tspam\t#1",
      "2024-05-01 20:15:07\tLobby\tignore\tBob\tBob\t#1",
      "2024-05-01 20:15:07\tLobby\tcommand\tOwner\t!px al",
      "2024-05-01 20:15:07\tLobby\tignore\tAl\tAl\t#2",
      "2024-05-01 20:15:07\tLobby\tlist-add\tAl\tpermi Al\t#2",
      "2024-05-01 20:15:07\tLobby\tcommand\tOwner\t!pxfor 1h cy",
      "2024-05-01 20:15:07\tLobby\tignore\tCy\tCy\t#3",
      "2024-05-01 20:15:07\tLobby\tlist-add\tCy\tpermi Cy, until 2024-05-01 21:16\t#3",
      "2024-05-01 20:15:07\tLobby\tcommand\tOwner\t!flood 2 10 10",
      "2024-05-01 20:15:07\tLobby\tflood-catch\tZed\t2 lines in 10 s\t#4",
      "2024-05-01 20:15:07\tLobby\tignore-failed\t\tZed: no entry taken\t#4",
  };
  EXPECT_EQ(rig.LogLines(), expected);
  // The sixteen steps' texts word for word; Vornic's own name the case.
  const std::vector<std::string> notices = rig.Notices();
  EXPECT_EQ(notices[0], "User [ Bob ] caught by word-x for saying ( spam )");
  EXPECT_EQ(notices[1], "User [ Al ] added to permi-x");
  EXPECT_EQ(notices[2], "User [ Cy ] added to permi-x for [ 1h ] #3");
  rig.Say("Owner", "!wxrem nothing-like-it");  // removes nothing: no case, no number spent
  rig.host.members.push_back("Zed");
  rig.host.now += 40;  // past the hold of a catch that took nobody
  rig.Say("Zed", "c");
  rig.Say("Zed", "d");
  EXPECT_EQ(rig.Notices().back(), "User [ Zed ] ignored for flooding ( 2 lines in 10 s ) #5");
  EXPECT_EQ(rig.files.files[std::string(kFolder) + "\\cases.txt"], "5\r\n");
  // A change of a list names its case; an answer that changed nothing none.
  rig.Say("Owner", "!trust Cy");
  EXPECT_EQ(rig.Notices().back(), "User [ Cy ] is trusted: no catch of Vornic's ignores him #6");
  rig.Say("Owner", "!trust cy");
  EXPECT_EQ(rig.Notices().back(), "User [ cy ] is trusted: no catch of Vornic's ignores him");
  rig.Say("Owner", "!wxallow assist*");
  EXPECT_EQ(rig.Notices().back(), "Word [ assist* ] never counts for word-x #7");
  EXPECT_EQ(rig.files.files[std::string(kFolder) + "\\cases.txt"], "7\r\n");
}

// A paste catches several members in one step: each is a case of his own,
// so that "!undo N" takes back one of them.
TEST(CaseNumbers, EachMemberOfAPasteIsACaseOfHisOwn) {
  HandlerRig rig(true, true);
  rig.host.members = {"Owner", "Ann", "Bea", "Cid"};
  rig.Say("Owner", "!repeat on");
  const std::string advert = "visit my great site for free prizes today everyone";
  for (const char* member : {"Ann", "Bea", "Cid"}) {
    rig.host.now += 1;
    rig.Say(member, advert);
  }
  std::vector<std::string> catches;
  for (const std::string& notice : rig.Notices()) {
    if (notice.find("ignored for pasting") != std::string::npos) catches.push_back(notice);
  }
  ASSERT_EQ(catches.size(), 3u);
  EXPECT_TRUE(catches[0].ends_with(" #1")) << catches[0];
  EXPECT_TRUE(catches[1].ends_with(" #2")) << catches[1];
  EXPECT_TRUE(catches[2].ends_with(" #3")) << catches[2];
  rig.Say("Owner", "!undo 2");
  EXPECT_EQ(rig.Notices().back(), "Undone #2: User [ Bea ] unignored");
}

// Every guard's catch is a case: its catch line and its ignore share the
// number, which the room hears.
TEST(CaseNumbers, EveryGuardsCatchLineCarriesItsCase) {
  struct GuardCase {
    const char* event;
    std::vector<const char*> setup;
    const char* sender;
    std::vector<const char*> lines;
  };
  const GuardCase cases[] = {
      {"flood-catch", {"!flood 2 10 10"}, "Bob", {"a", "b"}},
      {"link-catch", {"!links on"}, "Bob", {"come to www.example.com now"}},
      {"caps-catch", {"!caps on"}, "Bob", {"EVERYBODY LISTEN TO ME RIGHT NOW"}},
      {"mention-catch", {"!mentions on"}, "Bob", {"hi alan cyra dina eddy faye"}},
      {"lookalike-catch", {"!lookalike on"}, "0wner", {"hello"}},
  };
  for (const GuardCase& c : cases) {
    SCOPED_TRACE(c.event);
    HandlerRig rig(true, true);
    rig.host.members = {"Owner", "Bob", "Alan", "Cyra", "Dina", "Eddy", "Faye", "0wner"};
    for (const char* name : {"Alan", "Cyra", "Dina", "Eddy", "Faye"}) {
      rig.host.now += 1;
      rig.Say(name, "hello there");  // their names learnt from lines of their own
    }
    for (const char* typed : c.setup) rig.Say("Owner", typed);
    for (const char* line : c.lines) {
      rig.host.now += 1;
      rig.Say(c.sender, line);
    }
    std::string caught, ignored;
    for (const std::string& line : rig.LogLines()) {
      if (line.find(std::string("\t") + c.event + "\t") != std::string::npos) caught = line;
      if (line.find("\tignore\t") != std::string::npos) ignored = line;
    }
    ASSERT_FALSE(caught.empty());
    EXPECT_TRUE(caught.ends_with("\t#1")) << caught;
    EXPECT_TRUE(ignored.ends_with("\t#1")) << ignored;
    EXPECT_TRUE(rig.Notices().back().ends_with(" #1")) << rig.Notices().back();
  }
}

struct Restart {
  const char* title;
  const char* stored;        // cases.txt as the last run left it; nullptr: none
  std::string logged;        // the log as it left it
  std::int64_t next;         // the number the next run gives first
};

// The number file is written before the line that uses the number: a kill
// between the two only skips a number; a save that failed is made good by
// the logs; a file mended badly by hand is outdone by the logs too.
TEST(CaseNumbers, CountOnAcrossRestartsNeverUsingANumberTwice) {
  const std::string line41 = "2024-04-30 20:00:00\tLobby\tignore\tBob\tBob\t#41\r\n";
  const Restart cases[] = {
      {"a first start", nullptr, "", 1},
      {"the file as the last run saved it", "41\r\n", line41, 42},
      {"killed after the file, before the line", "42\r\n", line41, 43},
      {"the file's save failed", "39\r\n", line41, 42},
      {"no file, the logs only", nullptr, line41, 42},
      {"the logs gone (kept 30 days), the file only", "41\r\n", "", 42},
      {"a file mended badly by hand", "forty\r\n", line41, 42},
      {"a cut line holds no case", nullptr,
       line41 + "2024-04-30 20:01:00\tLobby\tignore\tAl\tAl\t#5", 42},
      {"a detail that looks like a number is none", nullptr,
       "2024-04-30 20:00:00\tLobby\tcommand\tOwner\t#99\r\n", 1},
  };
  for (const Restart& c : cases) {
    SCOPED_TRACE(c.title);
    MemoryFileStore files;
    files.folders.insert("C:\\Users\\Owner\\AppData\\Local");
    files.folders.insert(kFolder);
    const std::string path = std::string(kFolder) + "\\cases.txt";
    if (c.stored) files.files[path] = c.stored;
    MemoryLogStore logs;
    if (!c.logged.empty()) logs.files["2024-04-30.log"] = c.logged;
    CaseNumbers numbers(files, kFolder);
    numbers.Start(HighestLoggedCase(logs));
    DailyModerationLog log({logs, [] { return LocalTime{2024, 5, 1, 9, 0, 0}; },
                            [] { return std::string("Lobby"); }, &numbers});
    log.Record(LogEvent::Ignore, "Cy", "Cy");
    EXPECT_EQ(logs.Lines("2024-05-01.log").back(),
              "2024-05-01 09:00:00\tLobby\tignore\tCy\tCy\t#" + std::to_string(c.next));
    EXPECT_EQ(files.files[path], std::to_string(c.next) + "\r\n");
  }
}

TEST(CaseNumbers, AFailedSaveStillNumbersAndTheLogKeepsTheNumber) {
  MemoryFileStore files;
  files.folders.insert(kFolder);
  files.failWrites = true;
  MemoryLogStore logs;
  CaseNumbers numbers(files, kFolder);
  numbers.Start(HighestLoggedCase(logs));
  DailyModerationLog log({logs, [] { return LocalTime{2024, 5, 1, 9, 0, 0}; },
                          [] { return std::string("Lobby"); }, &numbers});
  log.Record(LogEvent::Ignore, "Cy", "Cy");
  log.Record(LogEvent::Start, "", "1.0");  // no member: no case
  // The next start: the file never held 1, the log does.
  CaseNumbers again(files, kFolder);
  again.Start(HighestLoggedCase(logs));
  EXPECT_EQ(again.Next(), 2);
  EXPECT_EQ(logs.Lines("2024-05-01.log"),
            (std::vector<std::string>{"2024-05-01 09:00:00\tLobby\tignore\tCy\tCy\t#1",
                                      "2024-05-01 09:00:00\tLobby\tstart\t\t1.0"}));
}

// Killed mid-line, a run's last line has no end: the next run's first line
// starts on a line of its own, so that neither is glued to the other.
TEST(CaseNumbers, TheFirstLineOfARunAfterACutLineStartsOnALineOfItsOwn) {
  MemoryLogStore logs;
  logs.files["2024-05-01.log"] = "2024-05-01 08:00:00\tLobby\tignore\tBob\tBo";
  DailyModerationLog log({logs, [] { return LocalTime{2024, 5, 1, 9, 0, 0}; },
                          [] { return std::string("Lobby"); }});
  log.Record(LogEvent::Start, "", "1.0");
  log.Record(LogEvent::Exit, "", "");
  EXPECT_EQ(logs.files["2024-05-01.log"],
            "2024-05-01 08:00:00\tLobby\tignore\tBob\tBo\r\n"
            "2024-05-01 09:00:00\tLobby\tstart\t\t1.0\r\n"
            "2024-05-01 09:00:00\tLobby\texit\t\t\r\n");
  // A whole last line, or none, gains nothing.
  MemoryLogStore whole;
  whole.files["2024-05-01.log"] = "2024-05-01 08:00:00\tLobby\texit\t\t\r\n";
  DailyModerationLog next({whole, [] { return LocalTime{2024, 5, 1, 9, 0, 0}; },
                           [] { return std::string("Lobby"); }});
  next.Record(LogEvent::Start, "", "1.0");
  EXPECT_EQ(whole.files["2024-05-01.log"],
            "2024-05-01 08:00:00\tLobby\texit\t\t\r\n2024-05-01 09:00:00\tLobby\tstart\t\t1.0\r\n");
}

}  // namespace
}  // namespace vornic
