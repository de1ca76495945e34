// Permi-x for a while: "!pxfor", the ends kept beside the lists, and what
// happens at an end, while running, after a restart and while the client
// hangs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/app_rig.h"
#include "fakes/handler_rig.h"

namespace vornic {
namespace {

using testing::HandlerRig;

std::string EndsFile(HandlerRig& rig) { return rig.files.files[rig.userFolder + "\\permi-ends.txt"]; }

TEST(TimedPermiX, DurationsAcceptedAndRefused) {
  struct Case {
    const char* typed;
    const char* answer;  // "" for none
    const char* end;     // in the ends file; "" for none
  };
  const Case cases[] = {
      {"!pxfor 30m Bob", "User [ Bobby ] added to permi-x for [ 30m ]", "2024-05-01 20:46"},
      {"!PXFOR 12H Bob", "User [ Bobby ] added to permi-x for [ 12h ]", "2024-05-02 08:16"},
      {"!pxfor 7d bob", "User [ Bobby ] added to permi-x for [ 7d ]", "2024-05-08 20:16"},
      {"!pxfor 365d bob", "User [ Bobby ] added to permi-x for [ 365d ]", "2025-05-01 20:16"},
      {"!pxfor 1m zed", "User [ zed ] added to permi-x for [ 1m ]", "2024-05-01 20:17"},
      {"!pxfor 366d bob", "Give a time such as 30m, 12h or 7d, as in !pxfor 7d name", ""},
      {"!pxfor 0m bob", "Give a time such as 30m, 12h or 7d, as in !pxfor 7d name", ""},
      {"!pxfor 1000m bob", "Give a time such as 30m, 12h or 7d, as in !pxfor 7d name", ""},
      {"!pxfor 7w bob", "Give a time such as 30m, 12h or 7d, as in !pxfor 7d name", ""},
      // "1M" may be meant as a month: refused rather than taken as a minute.
      {"!pxfor 1M bob", "Give a time such as 30m, 12h or 7d, as in !pxfor 7d name", ""},
      {"!pxfor 90M bob", "Give a time such as 30m, 12h or 7d, as in !pxfor 7d name", ""},
      {"!pxfor 7D bob", "User [ Bobby ] added to permi-x for [ 7d ]", "2024-05-08 20:16"},
      {"!pxfor bob", "Give a time such as 30m, 12h or 7d, as in !pxfor 7d name", ""},
      {"!pxfor 7d", "", ""},
      {"!pxfor 7d  ", "", ""},
      {"!pxfor ", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    HandlerRig rig;
    rig.host.members = {"Owner", "Bobby"};
    rig.Say("Owner", c.typed);
    EXPECT_EQ(rig.Notices(), *c.answer ? std::vector<std::string>{c.answer}
                                       : std::vector<std::string>{});
    const bool added = std::string(c.end) != "";
    EXPECT_EQ(rig.state.permiList.size(), added ? 1u : 0u);
    EXPECT_EQ(rig.settings.Read("permi"), added ? "1" : "");
    if (added) {
      EXPECT_EQ(EndsFile(rig), rig.state.permiList[0] + "\t" + c.end + "\r\n");
      // The list file keeps its format: the entry alone.
      EXPECT_EQ(rig.files.files[rig.paths.permi], rig.state.permiList[0] + "\r\n");
    } else {
      EXPECT_EQ(rig.files.files.count(rig.paths.permi), 0u);
    }
  }
}

TEST(TimedPermiX, AnEndReachedWhileRunningTakesTheEntryOffAndUnignoresHim) {
  HandlerRig rig;
  rig.host.members = {"Owner", "Bobby", "Al"};
  rig.state.permiList = {"Carl"};
  rig.Say("Owner", "!pxfor 1m bob");
  rig.Say("Owner", "!pxfor 1m al");
  rig.timed.RunDue();
  EXPECT_EQ(rig.state.permiList, (StringList{"Carl", "Bobby", "Al"}));
  rig.now.minute += 2;
  const std::size_t posted = rig.host.posted.size();
  rig.timed.RunDue();  // two entries end in one check
  EXPECT_EQ(rig.state.permiList, StringList{"Carl"});
  EXPECT_EQ(rig.files.files[rig.paths.permi], "Carl\r\n");
  EXPECT_EQ(EndsFile(rig), "");
  EXPECT_EQ(rig.host.posted.size(), posted);  // no notice
  const std::vector<std::string> calls = rig.host.Calls();
  EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
            (std::vector<std::string>{"unignore:Bobby", "unignore:Al"}));
  const std::vector<std::string> log = rig.LogLines();
  EXPECT_EQ(std::vector<std::string>(log.end() - 4, log.end()),
            (std::vector<std::string>{"2024-05-01 20:17:07\tLobby\tlist-expire\tBobby\t",
                                      "2024-05-01 20:17:07\tLobby\tunignore\tBobby\tBobby",
                                      "2024-05-01 20:17:07\tLobby\tlist-expire\tAl\t",
                                      "2024-05-01 20:17:07\tLobby\tunignore\tAl\tAl"}));
}

TEST(TimedPermiX, PxMakesItPermanentAndUnpxOrAHandEditDropsIt) {
  HandlerRig rig;
  rig.host.members = {"Owner", "Bobby", "Al", "Carl"};
  rig.Say("Owner", "!pxfor 1d bob");
  rig.Say("Owner", "!pxfor 1d al");
  rig.Say("Owner", "!pxfor 1d carl");
  rig.Say("Owner", "!px Bobby");
  rig.Say("Owner", "!unpx al");
  EXPECT_EQ(EndsFile(rig), "Carl\t2024-05-02 20:16\r\n");
  // Carl is taken out of permi.txt by hand while Vornic is not running: his
  // end goes at the next start, and is never re-applied.
  rig.files.files[rig.paths.permi] = "Bobby\r\nBobby\r\n";
  HandlerRig next;
  next.files = rig.files;
  next.lists.permi.Load(next.state.permiList, {});
  next.now = {2024, 5, 3, 0, 0, 0};
  next.timed.Start();
  EXPECT_EQ(next.state.permiList, (StringList{"Bobby", "Bobby"}));
  EXPECT_EQ(EndsFile(next), "");
  EXPECT_TRUE(next.host.log.empty());
  EXPECT_TRUE(next.LogLines().empty());
}

// The fault: an entry deleted in Notepad while Vornic ran kept its end, so
// the same name written back by hand later, for good, was taken off at the
// old end. The end follows its entry through the edit.
TEST(TimedPermiX, AnEntryDeletedByHandWhileRunningLosesItsEnd) {
  HandlerRig rig;
  rig.host.members = {"Owner", "Bobby"};
  rig.Say("Owner", "!pxfor 1h bob");
  ASSERT_EQ(EndsFile(rig), "Bobby\t2024-05-01 21:16\r\n");
  rig.files.files[rig.paths.permi] = "";  // deleted in Notepad
  rig.lists.RefreshIfChanged(rig.state, rig.host.now + 120);
  rig.timed.FollowHandEdits();
  EXPECT_EQ(EndsFile(rig), "");
  rig.files.files[rig.paths.permi] = "Bobby\r\n";  // written back, for good
  rig.lists.RefreshIfChanged(rig.state, rig.host.now + 240);
  rig.timed.FollowHandEdits();
  rig.now.hour += 2;
  rig.timed.RunDue();
  EXPECT_EQ(rig.state.permiList, StringList{"Bobby"});
}

// The owner's "!x" after the timed entry asks for him to stay ignored: the
// end takes the entry off and leaves his ignore; a later "!unx", or a new
// timed entry, gives the end its unignore back.
TEST(TimedPermiX, AnEndLeavesIgnoredWhomTheOwnerIgnoredSince) {
  HandlerRig rig;
  rig.host.members = {"Owner", "Bobby", "Al", "Carl"};
  rig.Say("Owner", "!pxfor 1m bob");
  rig.Say("Owner", "!pxfor 1m al");
  rig.Say("Owner", "!pxfor 1m carl");
  rig.Say("Owner", "!x BOBBY");
  rig.Say("Owner", "!x al");
  rig.Say("Owner", "!unx al");
  rig.Say("Owner", "!x carl");
  rig.Say("Owner", "!pxfor 1m carl");
  const std::size_t calls = rig.host.Calls().size();
  rig.now.minute += 2;
  rig.timed.RunDue();
  EXPECT_TRUE(rig.state.permiList.empty());
  const std::vector<std::string> after = rig.host.Calls();
  EXPECT_EQ(std::vector<std::string>(after.begin() + calls, after.end()),
            (std::vector<std::string>{"unignore:Al", "unignore:Carl"}));
  const std::vector<std::string> log = rig.LogLines();
  EXPECT_EQ(std::vector<std::string>(log.end() - 5, log.end()),
            (std::vector<std::string>{"2024-05-01 20:17:07\tLobby\tlist-expire\tBobby\tignore kept",
                                      "2024-05-01 20:17:07\tLobby\tlist-expire\tAl\t",
                                      "2024-05-01 20:17:07\tLobby\tunignore\tAl\tAl",
                                      "2024-05-01 20:17:07\tLobby\tlist-expire\tCarl\t",
                                      "2024-05-01 20:17:07\tLobby\tunignore\tCarl\tCarl"}));
}

// A permi.txt that cannot be read at a start (held open, say) keeps every
// end: nobody knows which entries are gone. An end due meanwhile waits for
// the file to read again, and is then done.
TEST(TimedPermiX, EndsOutliveAListThatCannotBeRead) {
  HandlerRig rig;
  rig.host.members = {"Owner", "Bobby", "Al"};
  rig.Say("Owner", "!pxfor 1d bob");
  rig.Say("Owner", "!pxfor 30m al");
  const std::string ends = EndsFile(rig);
  HandlerRig next;
  next.files = rig.files;
  next.host.members = {"Owner", "Bobby", "Al"};
  next.files.held.insert(next.paths.permi);
  next.lists.permi.Load(next.state.permiList, {});
  next.now = {2024, 5, 1, 23, 0, 0};  // Al's end is due, Bobby's is not
  next.timed.Start();
  EXPECT_EQ(EndsFile(next), ends);
  EXPECT_TRUE(next.host.log.empty());
  next.timed.RunDue();
  EXPECT_EQ(EndsFile(next), ends);

  next.files.held.clear();
  next.lists.Refresh(next.state);
  EXPECT_EQ(next.state.permiList, (StringList{"Bobby", "Al"}));
  next.timed.RunDue();
  EXPECT_EQ(next.state.permiList, StringList{"Bobby"});
  EXPECT_EQ(next.files.files[next.paths.permi], "Bobby\r\n");
  EXPECT_EQ(EndsFile(next), "Bobby\t2024-05-02 20:16\r\n");
  EXPECT_EQ(next.host.Calls(), std::vector<std::string>{"unignore:Al"});
}

TEST(TimedPermiX, AnEndThatFellWhileNotRunningIsDoneAtTheNextStart) {
  HandlerRig rig;
  rig.host.members = {"Owner", "Bobby"};
  rig.Say("Owner", "!pxfor 30m bob");
  HandlerRig next;
  next.files = rig.files;
  next.host.members = {"Owner", "Bobby"};
  next.lists.permi.Load(next.state.permiList, {});
  next.now = {2024, 5, 1, 23, 0, 0};
  next.timed.Start();
  EXPECT_TRUE(next.state.permiList.empty());
  EXPECT_EQ(next.files.files[next.paths.permi], "");
  EXPECT_EQ(next.LogLines(),
            (std::vector<std::string>{"2024-05-01 23:00:00\tLobby\tlist-expire\tBobby\tlate",
                                      "2024-05-01 23:00:00\tLobby\tunignore\tBobby\tBobby"}));
}

// Over the in-memory client: the end comes while the client does not
// answer. The entry still leaves the list and its file; the unignore finds
// nobody to reach (as the real one does), and nothing waits without end.
TEST(TimedPermiX, AnEndReachedWhileTheClientHangs) {
  testing::AppRig rig;
  rig.client.members.Add("Owner");
  rig.client.members.Add("Bobby");
  rig.Say("Owner", "!pxfor 1m bob");
  rig.Run(3);
  ASSERT_EQ(rig.state.permiList, StringList{"Bobby"});
  ASSERT_TRUE(rig.client.members.IsIgnored("Bobby"));
  rig.fake.hungUntil = rig.fake.monotonic + 30;
  rig.now.minute += 2;
  const double start = rig.fake.monotonic;
  rig.turns.Run([&] { rig.timed.RunDue(); });
  EXPECT_LT(rig.fake.monotonic - start, 2.0);
  EXPECT_TRUE(rig.state.permiList.empty());
  EXPECT_EQ(rig.files.files[rig.paths.permi], "");
}

}  // namespace
}  // namespace vornic
