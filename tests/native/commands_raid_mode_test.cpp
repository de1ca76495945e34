// Raid mode: many members caught at once start it, said once; while it
// lasts the guards act without the strikes' warning, a newcomer is caught on
// a first paste or repeat, the repeat guard's shortest lines are halved; it
// ends after its quiet minutes, or by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/raid_watch.h"
#include "fakes/handler_rig.h"

namespace vornic {
namespace {

using testing::HandlerRig;

constexpr char kRaidOn[] =
    "Raid mode is on: the guards act at once, newcomers are caught on a first paste or repeat, "
    "until [ 5 ] quiet min";

std::vector<std::string> Ignored(const HandlerRig& rig) {
  std::vector<std::string> names;
  for (const std::string& call : rig.host.Calls()) {
    if (call.starts_with("ignore:")) names.push_back(call.substr(7));
  }
  return names;
}

int Count(const std::vector<std::string>& notices, const std::string& notice) {
  return static_cast<int>(std::count(notices.begin(), notices.end(), notice));
}

void InRoom(HandlerRig& rig, std::initializer_list<const char*> commands) {
  rig.host.members = {"Owner", "Al", "Cy", "Di", "Ed", "Fay", "Reg", "Newt"};
  for (const char* typed : commands) rig.Say("Owner", typed);
  rig.host.posted.clear();
}

// Three members each flooding, `apart` seconds after the one before.
void ThreeFlood(HandlerRig& rig, double apart) {
  for (const char* who : {"Al", "Cy", "Di"}) {
    rig.host.now += apart;
    for (int i = 0; i < 6; ++i) {
      rig.host.now += 1;
      rig.Say(who, std::string("line ") + std::to_string(i));
    }
  }
}

TEST(RaidMode, ThreeMembersCaughtWithinTwoMinutesStartItOnce) {
  struct Case {
    const char* title;
    const char* mode;
    double apart;  // seconds between the members' floods
    bool starts;
  };
  const Case cases[] = {
      {"three within two minutes", "!raid auto", 30, true},
      {"three over more than two minutes", "!raid auto", 60, false},
      {"off", "!raid off", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    HandlerRig rig;
    InRoom(rig, {"!flood on", c.mode});
    ThreeFlood(rig, c.apart);
    // A fourth catch, in the raid, says nothing more of it; alone, it starts
    // none.
    rig.host.now += 200;
    for (int i = 0; i < 6; ++i) {
      rig.host.now += 1;
      rig.Say("Ed", std::string("more ") + std::to_string(i));
    }
    EXPECT_EQ(Count(rig.Notices(), kRaidOn), c.starts ? 1 : 0);
    EXPECT_EQ(rig.windows.raids, c.starts ? std::vector<bool>{true} : std::vector<bool>{});
  }
}

TEST(RaidMode, ItEndsAfterFiveQuietMinutesSaidOnce) {
  HandlerRig rig;
  InRoom(rig, {"!flood on", "!raid auto"});
  ThreeFlood(rig, 5);
  rig.host.now += 4 * 60 + 50;
  rig.handler.RunDue();
  EXPECT_EQ(rig.windows.raids, std::vector<bool>{true});
  rig.host.now += 20;
  rig.handler.RunDue();
  rig.handler.RunDue();
  EXPECT_EQ(rig.windows.raids, (std::vector<bool>{true, false}));
  EXPECT_EQ(Count(rig.Notices(), "Raid mode is off: [ 5 ] quiet min"), 1);
  const std::vector<std::string> log = rig.LogLines();
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& line) {
                            return line.find("\traid-start\t\tauto: 3 members caught within 2 min") !=
                                   std::string::npos;
                          }),
            1);
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& line) {
                            return line.find("\traid-end\t\t[ 5 ] quiet min, 5 min, 3 catches") !=
                                   std::string::npos;
                          }),
            1);
}

TEST(RaidMode, ByHandItHoldsUntilTheOwnerEndsIt) {
  HandlerRig rig;
  InRoom(rig, {});
  rig.Say("Owner", "!raid on");
  EXPECT_EQ(rig.Notices(), std::vector<std::string>{kRaidOn});
  rig.host.now += 60 * 60;
  rig.handler.RunDue();
  rig.Say("Owner", "!raid");
  EXPECT_EQ(rig.Notices().back(),
            "Raid mode is [ on ]: [ 3 ] members caught within [ 2 ] min start it, [ 5 ] quiet min "
            "end it; newcomers first seen within [ 10 ] min; raiding now");
  rig.Say("Owner", "!raid off");
  EXPECT_EQ(rig.Notices().back(), "Raid mode is off: by hand");
  EXPECT_EQ(rig.windows.raids, (std::vector<bool>{true, false}));
  // Only the switch is kept: a raid by hand lasts while Vornic runs.
  EXPECT_EQ(rig.guard.values["raid"], "off");
  rig.Say("Owner", "!raid 4 3 6 15");
  EXPECT_EQ(ReadRaidSettings(rig.guard), (RaidSettings{RaidSwitch::Off, 4, 3, 6, 15}));
}

TEST(RaidMode, GuardsActWithoutTheWarning) {
  HandlerRig rig;
  InRoom(rig, {"!flood on", "!strikes on", "!raid on"});
  rig.host.posted.clear();
  for (int i = 0; i < 6; ++i) {
    rig.host.now += 1;
    rig.Say("Al", std::string("line ") + std::to_string(i));
  }
  EXPECT_EQ(rig.Notices(), std::vector<std::string>{
                               "User [ Al ] ignored for flooding ( 6 lines in 5 s ): strike 2 of "
                               "3, 10 min"});
}

TEST(RaidMode, ANewcomerIsCaughtOnAFirstPasteOrRepeatAndARegularIsNot) {
  struct Case {
    const char* title;
    std::vector<std::pair<const char*, const char*>> lines;  // a second apart
    std::vector<std::string> ignored;
  };
  const Case cases[] = {
      {"a newcomer's first repeat",
       {{"Newt", "buy gold now"}, {"Newt", "buy gold now"}},
       {"Newt"}},
      {"a regular's first repeat", {{"Reg", "buy gold now"}, {"Reg", "buy gold now"}}, {}},
      {"a newcomer's first paste, after a regular's line",
       {{"Reg", "free prizes in my room"}, {"Newt", "free prizes in my room"}},
       {"Newt"}},
      // Only his own line catches him: the regular's is no paste of his,
      // and his own came before any other.
      {"a regular's line after a newcomer's",
       {{"Newt", "free prizes in my room"}, {"Reg", "free prizes in my room"}},
       {}},
      // Halved: 16 letters a paste (of 32), 6 a repeat (of 12); this line
      // has 17, too few for a paste out of a raid.
      {"a short paste",
       {{"Al", "join my room right now"}, {"Cy", "join my room right now"},
        {"Di", "join my room right now"}},
       {"Al", "Cy", "Di"}},
      {"a newcomer's line nobody else said", {{"Newt", "free prizes in my room"}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    HandlerRig rig;
    InRoom(rig, {"!repeat on"});
    // Reg, Al, Cy and Di speak from the start; Newt first eleven minutes on.
    for (const char* who : {"Reg", "Al", "Cy", "Di"}) rig.Say(who, "hi all");
    rig.host.now += 11 * 60;
    rig.Say("Newt", "hey");
    rig.Say("Owner", "!raid on");
    for (const auto& [who, text] : c.lines) {
      rig.host.now += 1;
      rig.Say(who, text);
    }
    EXPECT_EQ(Ignored(rig), c.ignored);
  }
}

TEST(RaidMode, TheSameLinesOutsideARaidAreNoCatch) {
  HandlerRig rig;
  InRoom(rig, {"!repeat on"});
  for (const char* who : {"Reg", "Al", "Cy", "Di"}) rig.Say(who, "hi all");
  rig.host.now += 11 * 60;
  for (const auto& [who, text] :
       std::vector<std::pair<const char*, const char*>>{{"Newt", "buy gold now"},
                                                       {"Newt", "buy gold now"},
                                                       {"Reg", "free prizes in my room"},
                                                       {"Newt", "free prizes in my room"},
                                                       {"Al", "join room now"},
                                                       {"Cy", "join room now"},
                                                       {"Di", "join room now"}}) {
    rig.host.now += 1;
    rig.Say(who, text);
  }
  EXPECT_TRUE(Ignored(rig).empty());
}

TEST(RaidWatch, NoNewcomerUntilVornicHasReadForTheirMinutesAndAMemberUnseenForADayIsForgotten) {
  RaidWatch watch(RaidSettings{RaidSwitch::Auto});
  watch.NoteLine("Early", 0);
  watch.NoteLine("Soon", 5 * 60);
  EXPECT_FALSE(watch.Newcomer("Soon", 6 * 60));  // nobody could tell him from a regular
  watch.NoteLine("Late", 12 * 60);
  EXPECT_TRUE(watch.Newcomer("Late", 13 * 60));
  EXPECT_FALSE(watch.Newcomer("Late", 23 * 60));
  EXPECT_FALSE(watch.Newcomer("Early", 13 * 60));
  // A day and an hour on, Early, seen once, is forgotten; Late speaks
  // daily and is kept.
  watch.NoteLine("Late", 20 * 60 * 60);
  watch.NoteLine("Late", 25 * 60 * 60);
  EXPECT_TRUE(watch.Newcomer("Early", 25 * 60 * 60));
  EXPECT_FALSE(watch.Newcomer("Late", 25 * 60 * 60));
}

}  // namespace
}  // namespace vornic
