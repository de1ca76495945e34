// The Lists window's off/watch/on choice for each guard: stored where the
// room's commands store it, and taken up by the running handler at once,
// without a word in the room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/guard_switches.h"
#include "fakes/handler_rig.h"

namespace vornic {
namespace {

using testing::HandlerRig;

int Count(const HandlerRig& rig, const std::string& event) {
  int count = 0;
  for (const std::string& line : rig.LogLines()) count += line.find("\t" + event + "\t") != line.npos;
  return count;
}

TEST(GuardSwitches, EachChoiceIsStoredAndTakenUpByTheRunningHandler) {
  struct Case {
    const GuardSwitch& which;
    std::vector<std::string> lines;  // said by Bob, a second apart
  };
  const Case cases[] = {
      {kGuardSwitches[0], std::vector<std::string>(6, "hello")},
      {kGuardSwitches[1], std::vector<std::string>(3, "buy cheap gold now")},
      {kGuardSwitches[2], {"you are a jerk"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.which.label);
    HandlerRig rig;
    rig.host.members = {"Owner", "Bob"};
    rig.Say("Owner", "!wxon");
    rig.Say("Owner", "!wxadd jerk");
    const std::size_t answered = rig.host.posted.size();
    auto play = [&] {
      for (const std::string& text : c.lines) {
        rig.host.now += 1;
        rig.Say("Bob", text);
      }
      rig.host.now += 60;  // the guards' windows pass
    };
    EXPECT_EQ(GuardModeNow(rig.state, rig.guard, c.which), GuardMode::Off);
    SetGuardModeNow(rig.state, rig.guard, rig.handler, c.which, GuardMode::Watch);
    EXPECT_EQ(rig.guard.values[c.which.key], "watch");
    EXPECT_EQ(GuardModeNow(rig.state, rig.guard, c.which), GuardMode::Watch);
    play();
    EXPECT_EQ(Count(rig, "would-catch"), 1);
    EXPECT_TRUE(rig.host.Calls().empty());
    EXPECT_EQ(rig.host.posted.size(), answered);  // the room heard nothing
    SetGuardModeNow(rig.state, rig.guard, rig.handler, c.which, GuardMode::On);
    play();
    EXPECT_EQ(rig.host.Calls(), std::vector<std::string>{"ignore:Bob"});
    SetGuardModeNow(rig.state, rig.guard, rig.handler, c.which, GuardMode::Off);
    EXPECT_EQ(GuardModeNow(rig.state, rig.guard, c.which), GuardMode::Off);
  }
  // The room's command answers with the mode the window chose.
  HandlerRig rig;
  SetGuardModeNow(rig.state, rig.guard, rig.handler, kGuardSwitches[0], GuardMode::Watch);
  rig.Say("Owner", "!flood");
  EXPECT_EQ(rig.Notices(), std::vector<std::string>{
                               "Flood guard is [ watch ]: [ 6 ] lines in [ 5 ] s, ignored for [ 10 ] min"});
}

}  // namespace
}  // namespace vornic
