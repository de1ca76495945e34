// One line at a time, over the real handler, turn queue and host: lines
// read during a wait wait their turn, each is handled once, in order, in
// the room it was said in, and no ignore works on another member's window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/periodic_turn.h"
#include "fakes/app_rig.h"

namespace vornic::testing {
namespace {

int CountWith(const std::vector<std::string>& lines, const std::string& part) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.find(part) != std::string::npos;
  }));
}

// The simulated seconds from now until a line of the owner's holding
// `part` is in the transcript; negative when none came within `limit`.
double SecondsUntilOwnerSays(AppRig& rig, const std::string& part, double limit) {
  const double start = rig.fake.monotonic;
  while (rig.fake.monotonic - start < limit) {
    if (CountWith(rig.OwnersLines(), part) > 0) return rig.fake.monotonic - start;
    rig.fake.PumpEvents();
    rig.fake.SleepUntilEvent(0.015);
  }
  return -1;
}

TEST(OneLineAtATime, AFloodFromAMemberWhoseWindowNeverOpensHoldsTheOwnerBackOnce) {
  AppRig rig;
  rig.client.members.Add("Owner");
  rig.client.members.Add("Spammer");
  rig.client.members.opens = false;
  rig.state.permiList = {"Spammer"};
  for (int i = 0; i < 100; ++i) rig.Say("Spammer", "line " + std::to_string(i));
  rig.Say("Owner", "!handle?");

  const double waited = SecondsUntilOwnerSays(rig, "Current Handle : [ new user ]", 600);
  RecordProperty("owner_answer_simulated_seconds", std::to_string(waited));
  ASSERT_GE(waited, 0) << "the owner's command was never answered";
  // One wait for the window that never opens, then nothing more: a flood
  // cannot hold the owner back for minutes.
  EXPECT_LT(waited, kMemberWindowWaitSeconds + 2);
  EXPECT_EQ(rig.mostAtOnce, 1);
  // His first line is caught; the others, within the hold that his failed
  // ignore starts, neither walk nor taunt, and the log says so once.
  const std::vector<std::string> answers = rig.OwnersLines();
  EXPECT_EQ(CountWith(answers, "User [ Spammer ]"), 1);
  EXPECT_EQ(rig.fake.Count(Call::DoubleClick), 1);
  const std::vector<std::string> logLines = rig.logs.Lines("2024-05-01.log");
  EXPECT_EQ(CountWith(logLines, "\tpermi-catch\tSpammer\t"), 1);
  EXPECT_EQ(CountWith(logLines, "\tignore-failed\tSpammer\tSpammer: no member window"), 1);
  EXPECT_EQ(CountWith(logLines, "\tcatch-held\tSpammer\tno member window: not caught for "), 1);
  EXPECT_EQ(logLines.size(), 4u) << "the catch, its failure, the hold, the owner's command";
  EXPECT_EQ(rig.fake.openedProcesses, rig.fake.closedProcesses);
}

// Members whose member windows never open, flooding all the time: however
// many, the owner's commands wait at most about one member window's wait,
// and the log gains a bounded number of lines, not a pair per flood.
TEST(OneLineAtATime, FloodersWhoCannotBeIgnoredHoldTheOwnerBackAtMostOneWait) {
  for (const int flooders : {1, 6, 20}) {
    SCOPED_TRACE(std::to_string(flooders) + " flooders");
    AppRig rig;
    rig.history = 60;
    rig.client.members.Add("Owner");
    for (int i = 0; i < flooders; ++i) rig.client.members.Add("Flooder" + std::to_string(i));
    rig.client.members.opens = false;
    rig.Say("Owner", "!flood 4 5 1");
    rig.Run(2);
    // Each flooder says a line every half second (each line its own, or a
    // full history of repeats would show no change); the owner asks every
    // 3 s, so that some of his commands come during a wait.
    const double start = rig.fake.monotonic;
    double nextFlood = start, nextAsk = start + 1;
    int said = 0;
    std::vector<double> asked, answered;
    const auto enter = rig.fake.onEnter;
    rig.fake.onEnter = [&](WindowHandle input, const std::string& text) {
      if (text.find("Current Handle") != std::string::npos) answered.push_back(rig.fake.monotonic);
      enter(input, text);
    };
    const auto poll = rig.fake.onPump;
    rig.fake.onPump = [&] {
      const double now = rig.fake.monotonic;
      for (; nextFlood <= now && nextFlood < start + 90; nextFlood += 0.5) {
        for (int i = 0; i < flooders; ++i) {
          rig.Say("Flooder" + std::to_string(i), "spam " + std::to_string(++said));
        }
      }
      for (; nextAsk <= now && nextAsk < start + 90; nextAsk += 3) {
        asked.push_back(now);
        rig.Say("Owner", "!handle?");
      }
      poll();
    };
    rig.Run(100);

    ASSERT_EQ(asked.size(), 30u);
    ASSERT_EQ(answered.size(), asked.size()) << "every command answered";
    double longest = 0;
    for (std::size_t i = 0; i < asked.size(); ++i) longest = std::max(longest, answered[i] - asked[i]);
    RecordProperty("longest_owner_wait_" + std::to_string(flooders), std::to_string(longest));
    EXPECT_LT(longest, kMemberWindowWaitSeconds + 1);
    // At most one walk each 30 s hold (and the first), each costing its
    // flood-catch and ignore-failed; a catch-held line a member a hold.
    const std::vector<std::string> logLines = rig.logs.Lines("2024-05-01.log");
    const int walks = rig.fake.Count(Call::DoubleClick);
    EXPECT_LE(walks, 4);
    EXPECT_EQ(CountWith(logLines, "\tflood-catch\t"), walks);
    EXPECT_LE(CountWith(logLines, "\tcatch-held\t"), flooders * (walks + 1));
    EXPECT_EQ(CountWith(logLines, "\tcommand\t"), 31);
  }
}

TEST(OneLineAtATime, QuickCommandsAreAnsweredInTheOrderTheyWereTyped) {
  AppRig rig;
  rig.client.members.Add("Owner");
  rig.client.members.Add("Slowpoke");
  rig.client.members.opensAfterPumps = 40;  // the first answer waits a while
  const std::vector<std::string> commands = {"!x slow", "!handle?", "!wxadd w1", "!wxon",
                                             "!prmsg hi", "!wxadd w2", "!wxoff"};
  for (const std::string& command : commands) rig.Say("Owner", command);
  rig.Run(30);

  std::vector<std::string> answers;
  for (const std::string& line : rig.OwnersLines()) {
    if (line.rfind("\xC2\xBB", 0) == 0) answers.push_back(line);
  }
  ASSERT_EQ(answers.size(), commands.size());
  const std::vector<std::string> expectedStarts = {
      "»»» User [ Slowpoke ] ", "»»» Current Handle : [ new user ]",
      "»»» Word [ w1 ] added", "»»» Word-x is now [ on ]", "»»» Private Room message altered",
      "»»» Word [ w2 ] added", "»»» Word-x is now [ off ]"};
  for (std::size_t i = 0; i < answers.size(); ++i) {
    EXPECT_EQ(answers[i].rfind(expectedStarts[i], 0), 0u) << answers[i];
  }
  EXPECT_EQ(rig.mostAtOnce, 1);
}

TEST(OneLineAtATime, OneCaughtDuringTheOthersWaitEachIgnoredNoWindowLeftOpen) {
  AppRig rig;
  // Al's entry comes first, so "Al" takes him; each member window opens
  // late and is captioned with its member's name.
  rig.client.members.Add("Owner");
  rig.client.members.Add("Al");
  rig.client.members.Add("Alice");
  rig.client.members.captionSuffix = "";
  rig.client.members.opensAfterPumps = 10;
  rig.state.permiList = {"Alice", "Al"};
  rig.Say("Alice", "hi");
  // Al speaks while Alice's ignore waits for her window.
  rig.fake.PostTask([&] { rig.Say("Al", "me too"); }, 3);
  rig.Run(20);

  EXPECT_TRUE(rig.client.members.IsIgnored("Alice"));
  EXPECT_TRUE(rig.client.members.IsIgnored("Al"));
  int open = 0;
  for (WindowHandle window : rig.client.members.opened) open += rig.fake.Exists(window);
  EXPECT_EQ(open, 0);
  const std::vector<std::string> answers = rig.OwnersLines();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].rfind("»»» User [ Alice ] ", 0), 0u);
  EXPECT_EQ(answers[1].rfind("»»» User [ Al ] ", 0), 0u);
  const std::vector<std::string> logLines = rig.logs.Lines("2024-05-01.log");
  EXPECT_EQ(CountWith(logLines, "\tignore\tAlice\tAlice"), 1);
  EXPECT_EQ(CountWith(logLines, "\tignore\tAl\tAl"), 1);
}

TEST(OneLineAtATime, ABoundedHistoryLosesNoLineReadDuringALongWait) {
  AppRig rig;
  rig.history = 6;
  rig.client.members.Add("Owner");
  rig.client.members.Add("Slowpoke");
  rig.client.members.opensAfterPumps = 400;  // the first answer waits a long while
  rig.Say("Owner", "!x slow");
  // While it waits, three times the history's length of commands, each
  // pushing an older line out before the first is handled.
  std::vector<std::string> words;
  for (int i = 0; i < 18; ++i) {
    std::string word = "w";  // built in steps: GCC 12 warns wrongly of one expression
    word += std::to_string(i);
    words.push_back(word);
    rig.fake.PostTask([&rig, word] { rig.Say("Owner", "!wxadd " + word); }, 10 + 15 * i);
  }
  rig.Run(60);

  EXPECT_TRUE(rig.client.members.IsIgnored("Slowpoke"));
  // Every command handled once, in the order typed, after the wait.
  EXPECT_EQ(rig.state.wordList, words);
  EXPECT_EQ(rig.mostAtOnce, 1);
  const std::vector<std::string> logLines = rig.logs.Lines("2024-05-01.log");
  EXPECT_EQ(CountWith(logLines, "\tcommand\tOwner\t!wxadd w"), 18);
  EXPECT_LT(logLines[0].find("!x slow"), std::string::npos);
}

TEST(OneLineAtATime, ALineIsHandledInItsOwnRoomEvenWhenAnotherComesToTheFront) {
  AppRig rig;
  rig.client.members.Add("Owner");
  rig.client.members.Add("Slowpoke");
  rig.client.members.Add("Bobby");
  rig.client.members.opensAfterPumps = 40;
  const ChatRoomWindows den = AddChatRoom(rig.fake, rig.client.aol, "Den");
  FakeRoomMembers denMembers(rig.fake, rig.client.aol, den);
  denMembers.Add("Owner");
  denMembers.Add("Bobby Two");
  rig.state.permiList = {"Bobby"};
  rig.fake.BringToFront(rig.client.room.window);

  rig.Say("Owner", "!x slow");
  // While that ignore waits, Bobby speaks in the Lobby and the owner then
  // brings the Den forward.
  rig.fake.PostTask([&] { rig.Say("Bobby", "hello"); }, 5);
  rig.fake.PostTask([&] { rig.fake.BringToFront(den.window); }, 10);
  rig.Run(20);

  EXPECT_TRUE(rig.client.members.IsIgnored("Bobby"));
  EXPECT_FALSE(denMembers.IsIgnored("Bobby Two"));
  EXPECT_EQ(CountWith(rig.OwnersLines(), "User [ Bobby ] "), 1);
  EXPECT_TRUE(rig.OwnersLines(den.transcript).empty());
  EXPECT_EQ(CountWith(rig.logs.Lines("2024-05-01.log"), "\tLobby\tignore\tBobby\tBobby"), 1);

  // A room closed while its line waits: the line's room actions are
  // dropped and logged; the list change still happens.
  rig.fake.BringToFront(rig.client.room.window);
  rig.Say("Owner", "!x slow");
  rig.fake.PostTask([&] { rig.Say("Owner", "!px Bobby"); }, 5);
  rig.fake.PostTask([&] { rig.fake.Remove(rig.client.room.window); }, 10);
  rig.Run(20);
  EXPECT_EQ(rig.state.permiList, (std::vector<std::string>{"Bobby", "Bobby"}));
  const std::vector<std::string> logLines = rig.logs.Lines("2024-05-01.log");
  EXPECT_EQ(CountWith(logLines, "\tignore-failed\t\tBobby: room gone"), 1);
  EXPECT_EQ(CountWith(logLines, "\tnotice-dropped\t\troom gone: User [ Bobby ] added to permi-x"), 1);
  EXPECT_TRUE(rig.OwnersLines(den.transcript).empty());
}

TEST(OneLineAtATime, ABurstFromAListedMemberIsTauntedOnce) {
  AppRig rig;
  rig.client.members.Add("Owner");
  rig.client.members.Add("Bobby");
  rig.client.members.opensAfterPumps = 3;
  rig.state.permiList = {"Bobby"};
  for (int i = 0; i < 30; ++i) rig.Say("Bobby", "spam " + std::to_string(i));
  rig.Run(20);

  EXPECT_TRUE(rig.client.members.IsIgnored("Bobby"));
  EXPECT_EQ(CountWith(rig.OwnersLines(), "User [ Bobby ] "), 1);
  EXPECT_EQ(rig.fake.Count(Call::DoubleClick), 1);
  EXPECT_EQ(rig.fake.Count(Call::ButtonUp), 1);  // his box was never switched off and on

  // Unignored by hand, he is caught again at his next line.
  rig.client.members.SetIgnored("Bobby", false);
  rig.Say("Bobby", "back");
  rig.Run(10);
  EXPECT_EQ(CountWith(rig.OwnersLines(), "User [ Bobby ] "), 2);
  EXPECT_TRUE(rig.client.members.IsIgnored("Bobby"));
}

TEST(OneLineAtATime, ExitDuringAWaitComesAfterTheLineIsStored) {
  AppRig rig;
  rig.client.members.Add("Owner");
  rig.client.members.Add("Bobby");
  rig.client.members.opensAfterPumps = 20;
  bool exited = false;
  std::string permiFileAtExit;
  rig.Say("Owner", "!px bob");
  // The owner clicks Exit while the ignore waits for Bobby's window.
  rig.fake.PostTask(
      [&] {
        rig.turns.RunLast([&] {
          exited = true;
          permiFileAtExit = rig.files.files[rig.paths.permi];
        });
        EXPECT_FALSE(exited);
        rig.Say("Owner", "!wxadd late");
      },
      5);
  rig.Run(10);
  EXPECT_TRUE(exited);
  EXPECT_EQ(permiFileAtExit, "Bobby\r\n");
  // No line is handled after the exit has begun.
  EXPECT_TRUE(rig.state.wordList.empty());
}

// The program's timer asks for the periodic turn (the lists read again, the
// ends due) every 5 s. A turn that waits long, a password box left open an
// hour, leaves one such turn behind it, not one for every 5 s it waited;
// and the timer goes on asking as before once it is done.
TEST(OneLineAtATime, APasswordBoxLeftOpenAnHourLeavesOnePeriodicTurnBehindIt) {
  AppRig rig;
  int ran = 0;
  bool ranDuringTheBox = false;
  PeriodicTurn periodic(rig.turns, 5, rig.fake.monotonic, [&] { ++ran; });
  rig.fake.onPump = [&] {
    ++rig.pumps;
    rig.turns.Poll();
    periodic.Tick(rig.fake.monotonic);
  };
  rig.password.stored = "s3cret";
  rig.password.typed = "s3cret";
  rig.password.whileOpen = [&] {
    const double until = rig.fake.monotonic + 3600;
    while (rig.fake.monotonic < until) {
      rig.fake.PumpEvents();
      rig.fake.SleepUntilEvent(0.5);
    }
    ranDuringTheBox = ran > 0;
  };
  rig.Say("Owner", "!handle Marlock");
  // One pump: the line's turn, the hour in its box, and what was left
  // behind it.
  rig.Run(0.001);
  EXPECT_EQ(rig.password.asked, 1);
  EXPECT_FALSE(ranDuringTheBox) << "a turn ran inside the line's";
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(CountWith(rig.OwnersLines(), "New handle [ Marlock ] set"), 1);
  rig.Run(60);
  EXPECT_GE(ran, 1 + 10);
  EXPECT_LE(ran, 1 + 13);
}

}  // namespace
}  // namespace vornic::testing
