// Strikes: a guard's catch gives a strike, and the strike's rung decides
// what is done: a warning, an ignore, a longer one, permi-x for a day.
// Strikes fade, survive a restart, are taken back by "!undo", spare the
// trusted, and a warning is told at most once a minute.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/strike_book.h"
#include "fakes/handler_rig.h"
#include "state/calendar.h"

namespace vornic {
namespace {

using testing::HandlerRig;

// The local clock `minutes` on (seconds dropped), as a day goes by.
void MoveClock(HandlerRig& rig, std::int64_t minutes) {
  rig.now = FromMinuteNumber(MinuteNumber(rig.now) + minutes);
}

// Six lines of `who` a second apart: a flood by the default numbers.
void Flood(HandlerRig& rig, const std::string& who) {
  for (int i = 0; i < 6; ++i) {
    rig.host.now += 1;
    rig.Say(who, "hello " + std::to_string(i));
  }
}

// The lines of today's log of `event`, as "name\tdetail".
std::vector<std::string> Logged(const HandlerRig& rig, const std::string& event) {
  std::vector<std::string> found;
  const std::string marked = "\t" + event + "\t";
  for (const std::string& line : rig.LogLines()) {
    const std::size_t at = line.find(marked);
    if (at != std::string::npos) found.push_back(line.substr(at + marked.size()));
  }
  return found;
}

HandlerRig& WithStrikesOn(HandlerRig& rig) {
  rig.host.members = {"Owner", "Bob", "Al", "Cy", "Di"};
  rig.Say("Owner", "!flood on");
  rig.Say("Owner", "!strikes on");
  rig.host.posted.clear();
  return rig;
}

TEST(Strikes, EachCatchClimbsTheLadderFromAWarningToPermiXForADay) {
  HandlerRig rig;
  WithStrikesOn(rig);
  Flood(rig, "Bob");
  EXPECT_EQ(rig.Notices(), std::vector<std::string>{"User [ Bob ] please stop flooding: 1 of 3"});
  // A warning is no ignore: his lines go on being read, and his next flood
  // is the second strike.
  Flood(rig, "Bob");
  EXPECT_EQ(rig.Notices().back(),
            "User [ Bob ] ignored for flooding ( 6 lines in 5 s ): strike 2 of 3, 10 min");
  // Once his ignore is lifted, the third is six times as long.
  MoveClock(rig, 11);
  rig.timed.RunDue();
  Flood(rig, "Bob");
  EXPECT_EQ(rig.Notices().back(),
            "User [ Bob ] ignored for flooding ( 6 lines in 5 s ): strike 3 of 3, 60 min");
  EXPECT_EQ(rig.files.files[rig.userFolder + "\\flood-lifts.txt"], "Bob\t2024-05-01 21:26\r\n");
  MoveClock(rig, 61);
  rig.timed.RunDue();
  Flood(rig, "Bob");
  EXPECT_EQ(rig.Notices().back(), "User [ Bob ] added to permi-x for [ 1d ] for flooding: strike 4");
  // A timed entry, as "!pxfor 1d" makes.
  EXPECT_EQ(rig.state.permiList, std::vector<std::string>{"Bob"});
  EXPECT_EQ(rig.files.files[rig.userFolder + "\\permi-ends.txt"], "Bob\t2024-05-02 21:27\r\n");
  // Each rung is logged as itself, for the Report.
  EXPECT_EQ(Logged(rig, "warning"),
            std::vector<std::string>{"Bob\tflood-catch: 6 lines in 5 s, strike 1 of 3, warned"});
  EXPECT_EQ(Logged(rig, "strike-ignore"),
            std::vector<std::string>{
                "Bob\tflood-catch: 6 lines in 5 s, strike 2 of 3, ignored for 10 min"});
  EXPECT_EQ(Logged(rig, "strike-long-ignore"),
            std::vector<std::string>{
                "Bob\tflood-catch: 6 lines in 5 s, strike 3 of 3, ignored for 60 min"});
  EXPECT_EQ(Logged(rig, "strike-permi-x"),
            std::vector<std::string>{"Bob\tflood-catch: 6 lines in 5 s, strike 4, permi-x for 1d"});
  // Every catch is still the guard's catch.
  EXPECT_EQ(Logged(rig, "flood-catch").size(), 4u);
}

TEST(Strikes, EveryGuardThatCatchesThroughTheServiceWarnsFirst) {
  struct Case {
    const char* title;
    std::vector<const char*> setup;
    std::vector<std::pair<const char*, const char*>> lines;
    std::vector<std::string> notices;
  };
  const Case cases[] = {
      {"repeat",
       {"!repeat on"},
       {{"Bob", "buy cheap gold now"}, {"Bob", "buy cheap gold now"}, {"Bob", "buy cheap gold now"}},
       {"User [ Bob ] please stop repeating: 1 of 3"}},
      {"paste",
       {"!repeat on"},
       {{"Al", "visit my room for free prizes and gold coins today"},
        {"Cy", "visit my room for free prizes and gold coins today"},
        {"Di", "visit my room for free prizes and gold coins today"}},
       {"User [ Al ] please stop pasting: 1 of 3", "User [ Cy ] please stop pasting: 1 of 3",
        "User [ Di ] please stop pasting: 1 of 3"}},
      // A guard that knows nothing of strikes, catching through the service.
      {"capitals", {"!caps on"}, {{"Bob", "STOP THIS NOW EVERYONE LISTEN TO ME"}},
       {"User [ Bob ] please stop shouting: 1 of 3"}},
      // Its own catch goes through the ladder too; the room hears nothing
      // of his line.
      {"word-x inside lines",
       {"!wxon", "!wxadd jerk", "!wxwords on"},
       {{"Bob", "you are a jerk"}},
       {"User [ Bob ] please stop using listed words: 1 of 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    HandlerRig rig;
    rig.host.members = {"Owner", "Bob", "Al", "Cy", "Di"};
    for (const char* typed : c.setup) rig.Say("Owner", typed);
    rig.Say("Owner", "!strikes on");
    rig.host.posted.clear();
    for (const auto& [who, text] : c.lines) {
      rig.host.now += 1;
      rig.Say(who, text);
    }
    EXPECT_EQ(rig.Notices(), c.notices);
    EXPECT_TRUE(rig.host.Calls().empty()) << rig.host.Calls().front();  // nobody ignored
  }
}

TEST(Strikes, OneLineGivesOneStrikeAndAWarningIsToldOnceAMinute) {
  HandlerRig rig;
  WithStrikesOn(rig);
  rig.Say("Owner", "!wxon");
  rig.Say("Owner", "!wxadd jerk");
  rig.Say("Owner", "!wxwords on");
  rig.host.posted.clear();
  // The sixth line is both a flood and a word-x find: one offence.
  for (int i = 0; i < 5; ++i) {
    rig.host.now += 1;
    rig.Say("Bob", "hello " + std::to_string(i));
  }
  rig.host.now += 1;
  rig.Say("Bob", "you jerk");
  EXPECT_EQ(rig.Notices(), std::vector<std::string>{"User [ Bob ] please stop flooding: 1 of 3"});
  rig.Say("Owner", "!strikes Bob");
  EXPECT_EQ(rig.Notices().back(), "User [ Bob ] has [ 1 ] strike; the next fades at 2024-05-02 20:16");
  // The owner takes the strike back; a catch within the minute is a first
  // strike again, logged, but not told again.
  rig.Say("Owner", "!undo Bob");
  EXPECT_EQ(rig.Notices().back(), "Undone: strike taken back from User [ Bob ]");
  rig.host.posted.clear();
  rig.host.now += 20;
  Flood(rig, "Bob");
  EXPECT_TRUE(rig.Notices().empty()) << rig.Notices().front();
  EXPECT_EQ(Logged(rig, "warning").back(),
            "Bob\tflood-catch: 6 lines in 5 s, strike 1 of 3, warned; not told again within a "
            "minute");
  // Past the minute, told again.
  rig.Say("Owner", "!undo Bob");
  rig.host.posted.clear();
  rig.host.now += 60;
  Flood(rig, "Bob");
  EXPECT_EQ(rig.Notices(), std::vector<std::string>{"User [ Bob ] please stop flooding: 1 of 3"});
}

TEST(Strikes, UndoTakesTheStrikeBackWithTheIgnore) {
  HandlerRig rig;
  WithStrikesOn(rig);
  Flood(rig, "Bob");
  Flood(rig, "Bob");
  rig.Say("Owner", "!undo Bob");
  EXPECT_EQ(rig.Notices().back(),
            "Undone: strike taken back from User [ Bob ], User [ Bob ] unignored");
  rig.Say("Owner", "!strikes Bob");
  EXPECT_EQ(rig.Notices().back(), "User [ Bob ] has [ 1 ] strike; the next fades at 2024-05-02 20:16");
  EXPECT_EQ(rig.files.files[rig.userFolder + "\\strikes.txt"], "Bob\t2024-05-02 20:16\r\n");
}

TEST(Strikes, TheTrustedAndTheOwnersCommandsGiveNoStrike) {
  HandlerRig rig;
  WithStrikesOn(rig);
  rig.Say("Owner", "!trust Al");
  Flood(rig, "Al");
  rig.Say("Owner", "!x Bob");
  rig.host.posted.clear();
  rig.Say("Owner", "!strikes Al");
  rig.Say("Owner", "!strikes bob");  // names compare as screen names do
  EXPECT_EQ(rig.Notices(), (std::vector<std::string>{"User [ Al ] has no strikes",
                                                     "User [ bob ] has no strikes"}));
  EXPECT_EQ(Logged(rig, "spared").size(), 1u);
}

TEST(Strikes, StrikesFadeADayEachAndSurviveARestart) {
  HandlerRig rig;
  WithStrikesOn(rig);
  Flood(rig, "Bob");
  Flood(rig, "Bob");  // two strikes at 20:16; the last fades two days on
  EXPECT_EQ(rig.files.files[rig.userFolder + "\\strikes.txt"], "Bob\t2024-05-03 20:16\r\n");
  MoveClock(rig, 24 * 60 + 1);
  rig.timed.RunDue();
  // A new run over the same files and settings.
  TimedNamesFile strikesAgain{rig.files, rig.storage, rig.userFolder, "strikes.txt"};
  ChatLineHandler restarted{rig.state,    rig.settings, rig.lists, rig.host,  rig.windows,
                            rig.password, rig.random,   rig.log,   rig.timed, rig.guard,
                            &strikesAgain};
  auto say = [&](const std::string& who, const std::string& text) {
    if (who == "Owner") rig.host.typed.push_back({rig.room, text});
    rig.host.now += 1;
    restarted.OnChatLine(ChatLine{.room = rig.room, .sender = who, .text = text,
                                  .readAt = rig.host.now});
  };
  rig.host.posted.clear();
  say("Owner", "!strikes Bob");
  EXPECT_EQ(rig.Notices().back(), "User [ Bob ] has [ 1 ] strike; the next fades at 2024-05-03 20:16");
  // One has faded: his next catch is his second strike, not his third.
  for (int i = 0; i < 6; ++i) say("Bob", "again " + std::to_string(i));
  EXPECT_EQ(rig.Notices().back(),
            "User [ Bob ] ignored for flooding ( 6 lines in 5 s ): strike 2 of 3, 10 min");
  // Two days without a catch, and he is forgotten: the file keeps only
  // those with strikes left.
  MoveClock(rig, 2 * 24 * 60 + 1);
  rig.timed.RunDue();
  say("Owner", "!strikes Bob");
  EXPECT_EQ(rig.Notices().back(), "User [ Bob ] has no strikes");
  for (int i = 0; i < 6; ++i) say("Al", "flood " + std::to_string(i));
  EXPECT_EQ(rig.files.files[rig.userFolder + "\\strikes.txt"], "Al\t2024-05-05 20:17\r\n");
}

TEST(Strikes, WatchingCountsAndLogsTheRungButActsAsWithoutStrikes) {
  HandlerRig rig;
  WithStrikesOn(rig);
  rig.Say("Owner", "!strikes watch");
  EXPECT_EQ(rig.Notices().back(),
            "Strikes are now [ watch ]: a warning, then the guard's minutes, then [ 6 ] times as "
            "long, then permi-x for [ 24 ] h; one fades every [ 24 ] h");
  rig.host.posted.clear();
  Flood(rig, "Bob");
  EXPECT_EQ(rig.Notices(),
            std::vector<std::string>{"User [ Bob ] ignored for flooding ( 6 lines in 5 s )"});
  EXPECT_EQ(Logged(rig, "would-strike"),
            std::vector<std::string>{"Bob\tflood-catch: 6 lines in 5 s, strike 1 of 3, warned"});
  EXPECT_TRUE(Logged(rig, "warning").empty());
  EXPECT_EQ(rig.guard.values["strikes"], "watch");
}

TEST(Strikes, TheNumbersAreSetAndKept) {
  HandlerRig rig;
  rig.Say("Owner", "!strikes 3 48 12");
  EXPECT_EQ(rig.Notices().back(),
            "Strikes are now [ on ]: a warning, then the guard's minutes, then [ 3 ] times as "
            "long, then permi-x for [ 48 ] h; one fades every [ 12 ] h");
  const StrikeSettings kept = ReadStrikeSettings(rig.guard);
  EXPECT_EQ(kept, (StrikeSettings{GuardMode::On, 3, 48, 12}));
  rig.Say("Owner", "!strikes off");
  rig.Say("Owner", "!strikes");
  EXPECT_EQ(rig.Notices().back(), "Strikes are [ off ]");
}

}  // namespace
}  // namespace vornic
