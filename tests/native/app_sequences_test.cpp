#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/sequences.h"
#include "fakes/handler_rig.h"
#include "state/log_line.h"

namespace vornic {
namespace {

using testing::HandlerRig;

struct StartRig {
  HandlerRig rig{false};
  std::vector<std::string> order;  // pin, mark, scan, load events
  StringList wordsAtScan, permiAtScan;  // the lists when the scanner started

  void Start() {
    StartupSequence({[&] { order.push_back("pin"); }, [&] { order.push_back("mark"); },
                     [&] {
                       order.push_back("scan");
                       wordsAtScan = rig.state.wordList;
                       permiAtScan = rig.state.permiList;
                     },
                     rig.state, rig.settings, rig.lists, rig.handler, rig.host,
                     [&] { order.push_back("pump"); }, rig.log});
  }
};

TEST(StartupSequence, FirstStartStoresDefaultsAndAnnouncesAnEmptyHandle) {
  StartRig start;
  start.Start();
  EXPECT_EQ(start.order, (std::vector<std::string>{"pin", "mark", "scan"}));
  EXPECT_EQ(start.rig.settings.values,
            (std::map<std::string, std::string>{{"word", "0"},
                                                {"permi", "0"},
                                                {"ignore", "0"},
                                                {"loads", "1"},
                                                {"handle", "new user"}}));
  EXPECT_EQ(start.rig.host.log,
            (std::vector<std::string>{
                "post:" + std::string(BannerNotice), "wait:1",
                "post:" + Notice("User : [  ] - Loads : [ 1 ]")}));
  EXPECT_EQ(start.rig.host.posted[0],
            "<font face=ArialN><font color=#000066>»»» Vornic 1.0");
  EXPECT_TRUE(start.rig.files.files.empty());
  EXPECT_TRUE(start.rig.state.wordList.empty());
}

TEST(StartupSequence, SecondStartAnnouncesTheStoredHandle) {
  StartRig first;
  first.Start();
  StartRig second;
  second.rig.settings = first.rig.settings;
  second.Start();
  EXPECT_EQ(second.rig.Notices().back(), "User : [ new user ] - Loads : [ 2 ]");
}

TEST(StartupSequence, CountsTheLoadFromTheStoredValue) {
  struct Case {
    const char* stored;
    const char* announced;
  } cases[] = {{"41", "42"}, {"abc", "1"}, {"9x", "10"}};
  for (const Case& c : cases) {
    StartRig start;
    start.rig.settings.values["loads"] = c.stored;
    start.Start();
    EXPECT_EQ(start.rig.settings.values["loads"], c.announced);
    EXPECT_EQ(start.rig.Notices().back(),
              "User : [  ] - Loads : [ " + std::string(c.announced) + " ]");
  }
}

TEST(StartupSequence, RestoresCountersWritingOnlyEmptyOnes) {
  struct WriteLog : MemorySettingsStore {
    std::vector<std::string> keys;
    void Write(const std::string& key, const std::string& value) override {
      keys.push_back(key);
      MemorySettingsStore::Write(key, value);
    }
  } settings;
  settings.values = {{"word", ""}, {"permi", "7"}, {"ignore", "3"}};
  HandlerRig rig(false);
  StartupSequence({nullptr, nullptr, nullptr, rig.state, settings, rig.lists,
                   rig.handler, rig.host, nullptr, rig.log});
  EXPECT_EQ(rig.state.wordCounter.text, "0");
  EXPECT_EQ(rig.state.permiCounter.text, "7");
  EXPECT_EQ(rig.state.ignoreCounter.text, "3");
  EXPECT_EQ(settings.keys,
            (std::vector<std::string>{"word", "loads", "handle"}));
}

// The scanner starts only once both lists are in memory: a line handled
// earlier could save a list that lacks the file's items.
TEST(StartupSequence, LoadsBothListsBeforeTheScannerStarts) {
  StartRig start;
  start.rig.files.files[start.rig.paths.word] = "noob\r\nlamer\r\n";
  start.rig.files.files[start.rig.paths.permi] = "Bobby\r\nCarl99\r\n";
  start.Start();
  EXPECT_EQ(start.order, (std::vector<std::string>{"pin", "mark", "pump", "pump", "scan"}));
  EXPECT_EQ(start.wordsAtScan, (StringList{"noob", "lamer"}));
  EXPECT_EQ(start.permiAtScan, (StringList{"Bobby", "Carl99"}));
}

TEST(StartupSequence, ItsNoticesComingBackTriggerNothing) {
  StartRig start;
  start.rig.state.permiList = {"Owner"};  // would catch any owner line
  start.Start();
  const std::size_t posted = start.rig.host.posted.size();
  start.rig.Say("Owner", "»»» Vornic 1.0");
  start.rig.Say("Owner", "»»» User : [  ] - Loads : [ 1 ]");
  EXPECT_EQ(start.rig.host.posted.size(), posted);
}

TEST(StartupSequence, LogsTheStartFirst) {
  StartRig start;
  start.Start();
  EXPECT_EQ(start.rig.LogLines(),
            std::vector<std::string>{"2024-05-01 20:15:07\tLobby\tstart\t\t1.0"});
}

TEST(ExitSequence, LogsTheExitBeforeTheProgramEnds) {
  HandlerRig rig;
  bool ended = false;
  ExitSequence(rig.handler, rig.host, rig.log, rig.lists, rig.state, nullptr, [&] {
    ended = true;
    EXPECT_EQ(rig.LogLines(),
              std::vector<std::string>{"2024-05-01 20:15:07\tLobby\texit\t\t"});
  });
  EXPECT_TRUE(ended);
}

TEST(ExitSequence, PostsBannerWaitsPostsUnloadedThenEnds) {
  HandlerRig rig;
  rig.settings.values["handle"] = "kept";
  bool ended = false;
  ExitSequence(rig.handler, rig.host, rig.log, rig.lists, rig.state, nullptr, [&] {
    ended = true;
    rig.host.log.push_back("end");
  });
  EXPECT_TRUE(ended);
  EXPECT_EQ(rig.host.log,
            (std::vector<std::string>{
                "post:" + std::string(BannerNotice), "wait:1",
                "post:<font face=ArialN><font color=#000066>»»» Unloaded",
                "end"}));
  EXPECT_EQ(rig.settings.values.size(), 1u);
  EXPECT_TRUE(rig.files.files.empty());
}

// A change held only in memory (its file was unreadable, or refused the
// save) is stored by the exit, before its notices, once the file takes it;
// lists stored whole are not written at all.
TEST(ExitSequence, StoresFirstTheListsHeldOnlyInMemory) {
  struct Case {
    const char* title;
    bool wordHeld;         // word.txt open elsewhere until the exit
    bool permiRefused;     // permi.txt refused saves until the exit
    bool stillRefused;     // ... and at the exit too
    int writesAtExit;
    std::vector<std::string> logAtExit;
  } cases[] = {
      {"nothing held", false, false, false, 0, {}},
      {"an unreadable list, readable at exit", true, false, false, 1, {}},
      {"a refused list, writable at exit", false, true, false, 1, {}},
      {"both", true, true, false, 2, {}},
      {"a refused list, refused at exit too", false, true, true, 1,
       {"2024-05-01 20:15:07\tLobby\tsave-failed\t\tC:\\\\windows\\\\permi.txt"}},
  };
  for (const Case& c : cases) {
    HandlerRig rig;
    rig.files.files[rig.paths.word] = "noob\r\n";
    rig.files.files[rig.paths.permi] = "Bobby\r\n";
    if (c.wordHeld) rig.files.held.insert(rig.paths.word);
    if (c.permiRefused) rig.files.unwritable.insert(rig.paths.permi);
    rig.lists.word.Load(rig.state.wordList, nullptr);
    rig.lists.permi.Load(rig.state.permiList, nullptr);
    rig.Say("Owner", "!wxadd lamer");
    rig.Say("Owner", "!px zed");
    rig.files.held.clear();
    if (!c.stillRefused) rig.files.unwritable.clear();
    const int writesBefore = rig.files.writes;
    const std::size_t logBefore = rig.LogLines().size();

    int writesAtFirstPost = -1;
    rig.host.onPost = [&] { writesAtFirstPost = rig.files.writes; };
    ExitSequence(rig.handler, rig.host, rig.log, rig.lists, rig.state, nullptr, nullptr);
    EXPECT_EQ(writesAtFirstPost - writesBefore, c.writesAtExit) << c.title;
    EXPECT_EQ(rig.files.writes - writesBefore, c.writesAtExit) << c.title;
    EXPECT_EQ(rig.files.files[rig.paths.word],
              c.wordHeld ? "lamer\r\nnoob\r\n" : "noob\r\nlamer\r\n")
        << c.title;
    EXPECT_EQ(rig.files.files[rig.paths.permi],
              c.stillRefused ? "Bobby\r\n" : "Bobby\r\nzed\r\n")
        << c.title;
    const std::vector<std::string> lines = rig.LogLines();
    std::vector<std::string> logAtExit(lines.begin() + logBefore, lines.end());
    logAtExit.pop_back();  // the exit's own line
    EXPECT_EQ(logAtExit, c.logAtExit) << c.title;
  }
}

// So are the files of timed ends: a timed entry whose end could not be
// stored is stored at the exit, or the exit logs that it still cannot be.
TEST(ExitSequence, StoresTheTimedEndsHeldOnlyInMemory) {
  for (const bool stillRefused : {false, true}) {
    HandlerRig rig;
    rig.files.folders.insert(rig.userFolder);
    const std::string path = rig.userFolder + "\\permi-ends.txt";
    rig.files.unwritable.insert(path);
    rig.Say("Owner", "!pxfor 30m zed");
    ASSERT_FALSE(rig.permiEnds.StoredWhole());
    if (!stillRefused) rig.files.unwritable.clear();
    const std::size_t logBefore = rig.LogLines().size();

    ExitSequence(rig.handler, rig.host, rig.log, rig.lists, rig.state, &rig.timed, nullptr);
    const std::vector<std::string> lines = rig.LogLines();
    const std::vector<std::string> logAtExit(lines.begin() + logBefore, lines.end() - 1);
    if (stillRefused) {
      EXPECT_EQ(rig.files.files.count(path), 0u);
      EXPECT_EQ(logAtExit, std::vector<std::string>{
                               "2024-05-01 20:15:07\tLobby\tsave-failed\t\t" + EscapeLogField(path)});
    } else {
      EXPECT_EQ(rig.files.files[path], "zed\t2024-05-01 20:46\r\n");
      EXPECT_TRUE(logAtExit.empty());
    }
  }
}

}  // namespace
}  // namespace vornic
