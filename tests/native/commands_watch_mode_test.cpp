// A guard in watch mode acts on nobody and logs each catch it would have
// made; the same lines with the guard on are caught (the positive control).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/flood_guard.h"
#include "commands/repeat_guard.h"
#include "fakes/handler_rig.h"
#include "state/log_line.h"

namespace vornic {
namespace {

using testing::HandlerRig;

struct Said {
  const char* sender;
  const char* text;
};

struct WatchCase {
  const char* title;
  std::vector<const char*> setup;  // the owner's commands before the mode
  const char* modeCommand;         // "!flood", then " on" or " watch"
  std::vector<Said> lines;         // one a second
  std::vector<std::string> wouldCatch;  // the would-catch lines' name and detail
};

std::vector<std::string> Ignored(const HandlerRig& rig) {
  std::vector<std::string> names;
  for (const std::string& call : rig.host.Calls()) {
    if (call.starts_with("ignore:")) names.push_back(call.substr(7));
  }
  return names;
}

// "Bob\tflood: 6 lines in 5 s\thello" for each would-catch line of the log:
// the name, a tab and the detail as read back.
std::vector<std::string> WouldCatch(const HandlerRig& rig) {
  std::vector<std::string> found;
  const std::string event = "\twould-catch\t";
  for (const std::string& line : rig.LogLines()) {
    const std::size_t at = line.find(event);
    if (at == std::string::npos) continue;
    const std::string fields = line.substr(at + event.size());
    const std::size_t tab = fields.find('\t');
    found.push_back(fields.substr(0, tab + 1) + UnescapeLogField(fields.substr(tab + 1)));
  }
  return found;
}

void Play(HandlerRig& rig, const WatchCase& c, const char* mode) {
  rig.host.members = {"Owner", "Bob", "Al", "Cy", "Di"};
  for (const char* typed : c.setup) rig.Say("Owner", typed);
  rig.Say("Owner", (std::string(c.modeCommand) + mode).c_str());
  for (const Said& said : c.lines) {
    rig.host.now += 1;
    rig.Say(said.sender, said.text);
  }
}

TEST(WatchMode, AGuardWatchingLogsWhatItWouldCatchAndActsOnNobody) {
  const std::vector<Said> flood(6, Said{"Bob", "hello"});
  const std::vector<Said> repeat(3, Said{"Bob", "buy cheap gold now"});
  const WatchCase cases[] = {
      {"flood", {}, "!flood", flood, {"Bob\tflood: 6 lines in 5 s\thello"}},
      {"repeat", {}, "!repeat", repeat, {"Bob\trepeat: 3 times in 30 s\tbuy cheap gold now"}},
      {"paste",
       {},
       "!repeat",
       {{"Al", "visit my room for free prizes and gold coins today"},
        {"Cy", "visit my room for free prizes and gold coins today"},
        {"Di", "visit my room for free prizes and gold coins today"}},
       {"Al\tpaste: 3 members in 12 s\tvisit my room for free prizes and gold coins today",
        "Cy\tpaste: 3 members in 12 s\tvisit my room for free prizes and gold coins today",
        "Di\tpaste: 3 members in 12 s\tvisit my room for free prizes and gold coins today"}},
      {"word-x inside lines",
       {"!wxon", "!wxadd jerk"},
       "!wxwords",
       {{"Bob", "you are a jerk"}},
       {"Bob\tword-x: jerk\tyou are a jerk"}},
  };
  for (const WatchCase& c : cases) {
    SCOPED_TRACE(c.title);
    HandlerRig on;
    Play(on, c, " on");
    HandlerRig watching;
    Play(watching, c, " watch");
    ASSERT_FALSE(Ignored(on).empty());
    EXPECT_TRUE(Ignored(watching).empty());
    // The room hears the owner's commands answered and nothing else.
    EXPECT_EQ(watching.Notices().size(), c.setup.size() + 1);
    EXPECT_EQ(WouldCatch(watching), c.wouldCatch);
    // Each name the guard would have caught is one it catches when on.
    std::vector<std::string> named;
    for (const std::string& line : c.wouldCatch) named.push_back(line.substr(0, line.find('\t')));
    EXPECT_EQ(Ignored(on), named);
    EXPECT_TRUE(WouldCatch(on).empty());
  }
}

TEST(WatchMode, WordsInsideLinesWatchedLeaveWholeLinesCaught) {
  HandlerRig rig;
  rig.host.members = {"Owner", "Bob", "Al"};
  for (const char* typed : {"!wxon", "!wxadd jerk", "!wxwords watch", "!wxwords"}) {
    rig.Say("Owner", typed);
  }
  EXPECT_EQ(rig.Notices().back(),
            "Word-x catches [ whole lines only ], watching [ words inside lines ]");
  rig.Say("Bob", "jerk");  // the whole line is an entry: caught, not only watched
  rig.Say("Al", "what a jerk");
  EXPECT_EQ(Ignored(rig), std::vector<std::string>{"Bob"});
  EXPECT_EQ(WouldCatch(rig), std::vector<std::string>{"Al\tword-x: jerk\twhat a jerk"});
}

TEST(WatchMode, TheModeIsKeptAndNumbersSetWhileWatchingKeepItWatching) {
  HandlerRig rig;
  rig.Say("Owner", "!flood watch");
  rig.Say("Owner", "!flood 4 2 1");
  rig.Say("Owner", "!repeat watch");
  EXPECT_EQ(rig.Notices()[1], "Flood guard set to [ 4 ] lines in [ 2 ] s, ignored for [ 1 ] min");
  EXPECT_EQ(rig.guard.values["flood"], "watch");
  EXPECT_EQ(ReadFloodSettings(rig.guard).mode, GuardMode::Watch);
  EXPECT_EQ(ReadRepeatSettings(rig.guard).mode, GuardMode::Watch);
  // A stored value that is none of the three reads as off.
  for (const char* stored : {"WATCH", "watching", "1", ""}) {
    rig.guard.values["flood"] = stored;
    EXPECT_EQ(ReadFloodSettings(rig.guard).mode, GuardMode::Off) << stored;
  }
  // Read at start: a new handler over the same settings watches.
  HandlerRig next;
  next.guard.values = {{"repeat", "watch"}};
  ChatLineHandler restarted{next.state,    next.settings, next.lists, next.host, next.windows,
                            next.password, next.random,   next.log,   next.timed, next.guard};
  next.host.members = {"Owner", "Bob"};
  for (int i = 0; i < 3; ++i) {
    next.host.now += 1;
    restarted.OnChatLine(ChatLine{.room = next.room, .sender = "Bob", .text = "buy cheap gold now",
                                  .readAt = next.host.now});
  }
  EXPECT_TRUE(Ignored(next).empty());
  EXPECT_EQ(WouldCatch(next).size(), 1u);
}

}  // namespace
}  // namespace vornic
