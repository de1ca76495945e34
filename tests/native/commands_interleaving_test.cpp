// Lines delivered nested inside other lines' waits, ignores and posts, in
// random interleavings, against the same lines handled one after another:
// no item lost, every counter and notice accounted for, files match memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "fakes/handler_rig.h"
#include "state/list_file.h"

namespace vornic::testing {
namespace {

using Line = std::pair<std::string, std::string>;

std::vector<Line> SessionLines(std::mt19937& rng) {
  std::vector<Line> lines;
  for (int i = 0; i < 4; ++i) lines.push_back({"Owner", "!wxadd w" + std::to_string(i)});
  for (int i = 0; i < 3; ++i) lines.push_back({"Owner", "!px m" + std::to_string(i)});
  for (int i = 0; i < 2; ++i) lines.push_back({"Owner", "!x n" + std::to_string(i)});
  lines.push_back({"Owner", "!pr r"});
  lines.push_back({"Owner", "!handle?"});
  for (int i = 0; i < 3; ++i) lines.push_back({"Guest", "hello " + std::to_string(i)});
  std::shuffle(lines.begin(), lines.end(), rng);
  return lines;
}

// "!x" replies are drawn at random: compare them by the name they carry.
std::vector<std::string> Comparable(std::vector<std::string> notices) {
  for (std::string& notice : notices) {
    if (notice.rfind("User [ n", 0) == 0) notice = notice.substr(0, notice.find(" ]") + 2);
  }
  std::sort(notices.begin(), notices.end());
  return notices;
}

// Runs the lines, delivering the next one nested inside any call that may
// dispatch events (waits, ignores, posts), each time with probability 1/2.
class Interleaver {
 public:
  Interleaver(HandlerRig& rig, std::vector<Line> lines, unsigned seed)
      : rig_(rig), pending_(lines.begin(), lines.end()), rng_(seed) {}

  // Returns how many lines ran nested inside another.
  int Run() {
    Arm();
    while (!pending_.empty()) DeliverNext();
    return nested_;
  }

 private:
  void Arm() {
    rig_.host.onWait = [this] { MaybeNest(); };
    rig_.host.onIgnore = [this] { MaybeNest(); };
    rig_.host.onPost = [this] { MaybeNest(); };
  }
  void MaybeNest() {
    Arm();
    if (!pending_.empty() && coin_(rng_)) {
      ++nested_;
      DeliverNext();
    }
  }
  void DeliverNext() {
    Line line = pending_.front();
    pending_.pop_front();
    rig_.Say(line.first, line.second);
  }

  HandlerRig& rig_;
  std::deque<Line> pending_;
  std::mt19937 rng_;
  std::bernoulli_distribution coin_{0.5};
  int nested_ = 0;
};

std::vector<std::string> Sorted(std::vector<std::string> items) {
  std::sort(items.begin(), items.end());
  return items;
}

TEST(Interleaving, NestedLinesLoseNothingAgainstOneAfterAnother) {
  int nestedLines = 0;
  for (unsigned trial = 0; trial < 1000; ++trial) {
    std::mt19937 rng(trial);
    const std::vector<Line> lines = SessionLines(rng);

    HandlerRig sequential;
    for (const Line& line : lines) sequential.Say(line.first, line.second);

    HandlerRig nested;
    nestedLines += Interleaver(nested, lines, trial).Run();

    SCOPED_TRACE("trial " + std::to_string(trial));
    EXPECT_EQ(Sorted(nested.state.wordList), Sorted(sequential.state.wordList));
    EXPECT_EQ(Sorted(nested.state.permiList), Sorted(sequential.state.permiList));
    EXPECT_EQ(nested.state.wordCounter.text, "4");
    EXPECT_EQ(nested.state.permiCounter.text, "3");
    EXPECT_EQ(nested.state.ignoreCounter.text, "2");
    EXPECT_EQ(nested.settings.Read("word"), "4");
    EXPECT_EQ(Comparable(nested.Notices()), Comparable(sequential.Notices()));
    // What the files hold is what memory holds, whatever the order.
    EXPECT_EQ(nested.files.files[nested.paths.word], FormatListFile(nested.state.wordList));
    EXPECT_EQ(nested.files.files[nested.paths.permi], FormatListFile(nested.state.permiList));
    if (::testing::Test::HasFailure()) break;
  }
  // The interleavings really nested lines, many of them.
  EXPECT_GT(nestedLines, 1000);
}

}  // namespace
}  // namespace vornic::testing
