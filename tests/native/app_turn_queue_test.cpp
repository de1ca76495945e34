// The turn queue alone: one turn at a time, in order, the last turn last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/turn_queue.h"
#include "fake_window_system.h"

namespace vornic::testing {
namespace {

struct QueueRig {
  FakeWindowSystem fake;
  TranscriptFollower room{fake};
  std::vector<std::string> ran;
  TurnQueue turns{room, [this](const ChatLine& line) { ran.push_back("line " + line.text); }};
};

TEST(TurnQueue, ATurnAskedForDuringAnotherRunsAfterItInOrder) {
  QueueRig rig;
  int turnsDone = 0;
  rig.turns.AfterEachTurn([&] { ++turnsDone; });
  rig.turns.Run([&] {
    rig.ran.push_back("first begins");
    rig.turns.Run([&] { rig.ran.push_back("second"); });
    rig.turns.Run([&] { rig.ran.push_back("third"); });
    EXPECT_TRUE(rig.turns.busy());
    rig.ran.push_back("first ends");
  });
  EXPECT_EQ(rig.ran, (std::vector<std::string>{"first begins", "first ends", "second", "third"}));
  EXPECT_EQ(turnsDone, 3);
  EXPECT_FALSE(rig.turns.busy());
}

// A change asked for before the exit (in the Lists window, say) is stored
// before it; nothing asked for after it runs.
TEST(TurnQueue, TheLastTurnComesAfterWhatWasQueuedAndNothingAfterIt) {
  QueueRig rig;
  rig.turns.Run([&] {
    rig.turns.Run([&] { rig.ran.push_back("queued before the exit"); });
    rig.turns.RunLast([&] { rig.ran.push_back("exit"); });
    rig.turns.RunLast([&] { rig.ran.push_back("a second exit"); });
    rig.turns.Run([&] { rig.ran.push_back("queued after the exit"); });
    rig.ran.push_back("current");
  });
  rig.turns.Run([&] { rig.ran.push_back("after the exit"); });
  EXPECT_EQ(rig.ran, (std::vector<std::string>{"current", "queued before the exit", "exit"}));
  EXPECT_TRUE(rig.turns.ending());
}

}  // namespace
}  // namespace vornic::testing
