// What the guards that watch would have caught, as the owner reads it: the
// Report's counts per guard and day (caught, would have caught, undone)
// from the log the real handler writes, and today's count on the bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/daily_moderation_log.h"
#include "app/report.h"
#include "app/would_catch_tally.h"
#include "fakes/handler_rig.h"
#include "fakes/memory_log_store.h"

namespace vornic {
namespace {

using testing::HandlerRig;
using testing::MemoryLogStore;

constexpr std::size_t kWordX = 0, kFlood = 2, kRepeat = 3;

void SayEachSecond(HandlerRig& rig, const std::string& sender, const std::string& text, int times) {
  for (int i = 0; i < times; ++i) {
    rig.host.now += 1;
    rig.Say(sender, text);
  }
}

TEST(WouldCatch, TheReportCountsEachGuardsCatchesWouldBeCatchesAndUndosPerDay) {
  HandlerRig rig;
  rig.host.members = {"Owner", "Bob", "Al", "Cy", "Di", "Flo"};
  for (const char* typed : {"!wxon", "!wxadd jerk", "!wxwords watch", "!flood watch",
                            "!repeat watch"}) {
    rig.Say("Owner", typed);
  }
  rig.Say("Bob", "you are a jerk");                        // word-x
  SayEachSecond(rig, "Flo", "hello", 6);                   // a flood
  rig.host.now += 20;
  SayEachSecond(rig, "Bob", "buy cheap gold now", 3);      // a repeat
  rig.host.now += 40;
  const std::string advert = "visit my room for free prizes and gold coins today";
  for (const char* raider : {"Al", "Cy", "Di"}) SayEachSecond(rig, raider, advert, 1);  // a paste
  // Then on: a catch, taken back.
  rig.host.now += 60;
  rig.Say("Owner", "!flood on");
  SayEachSecond(rig, "Flo", "hello again", 6);
  rig.Say("Owner", "!undo Flo");  // a catch is taken back by the member's name

  // The day before has a would-catch of its own; a rule no guard has is
  // counted nowhere.
  rig.logs.files["2024-04-30.log"] =
      "2024-04-30 21:00:00\tLobby\twould-catch\tZed\tflood: 6 lines in 10 s\\thi\r\n"
      "2024-04-30 21:00:01\tLobby\twould-catch\tZed\tshouting: 9 of 10\\tHI\r\n";
  ReportReader reader(rig.logs);
  const Report report = reader.Read(rig.now, {}, {});
  const Report::Day& today = report.days.back();
  EXPECT_EQ(today.counts[kFlood], 1);
  EXPECT_EQ(today.wouldCatch[kWordX], 1);
  EXPECT_EQ(today.wouldCatch[kFlood], 1);
  EXPECT_EQ(today.wouldCatch[kRepeat], 4);  // one repeat, three pasting
  EXPECT_EQ(today.undone[kFlood], 1);
  const Report::Day& yesterday = report.days[report.days.size() - 2];
  EXPECT_EQ(yesterday.wouldCatch, (KindCounts{0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(report.wouldCatch, (KindCounts{1, 0, 2, 4, 0, 0}));

  const std::string text = ReportText(report);
  EXPECT_NE(text.find("Guards watching would have caught 7 (word-x 1, flood 2, repeat and paste "
                      "4)\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("  2024-05-01  2  (flood 1, list changes 1); would have caught 6 (word-x 1, flood 1, repeat "
                      "and paste 4); undone 1 (flood 1)\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("  2024-04-30  0; would have caught 1 (flood 1)\r\n"), std::string::npos)
      << text;
  EXPECT_EQ(WouldCatchText({}), "");
}

TEST(WouldCatch, TheBarsCountIsTodaysFromTheLogAndAsItIsWritten) {
  MemoryLogStore logs;
  LocalTime now{2024, 5, 1, 20, 0, 0};
  DailyModerationLog log({logs, [&] { return now; }, [] { return "Lobby"; }});
  std::vector<int> told;
  auto tally = [&] {
    return WouldCatchTally({log, logs, [&] { return now; }, [&](int count) { told.push_back(count); }});
  };
  {
    WouldCatchTally first = tally();
    EXPECT_EQ(first.Today(), 0);
    first.Record(LogEvent::WouldCatch, "Bob", "flood: 6 lines in 10 s\thello");
    first.Record(LogEvent::FloodCatch, "Al", "6 lines in 10 s");
    first.Record(LogEvent::Spared, "Cy", "flood: 6 lines in 10 s");
    first.Record(LogEvent::WouldCatch, "Di", "repeat: 3 times in 30 s\tbuy gold");
    EXPECT_EQ(first.Today(), 2);
    EXPECT_EQ(told, (std::vector<int>{1, 2}));
  }
  // Every event reached the log.
  EXPECT_EQ(logs.Lines("2024-05-01.log").size(), 4u);
  // A restart the same day: the day's figure from its file; a name or a
  // detail that holds the event's word is no event.
  log.Record(LogEvent::Spared, "would-catch", "would-catch\twould-catch");
  told.clear();
  WouldCatchTally next = tally();
  EXPECT_EQ(next.Today(), 2);
  EXPECT_EQ(told, std::vector<int>{2});
  // At midnight the count starts again, at the next look or the next one.
  now = {2024, 5, 2, 0, 0, 5};
  EXPECT_EQ(next.Today(), 0);
  next.Record(LogEvent::WouldCatch, "Bob", "word-x: jerk\tjerk");
  EXPECT_EQ(next.Today(), 1);
  EXPECT_EQ(told, (std::vector<int>{2, 0, 1}));

  EXPECT_EQ(WouldCatchTodayText(0), "");
  EXPECT_EQ(WouldCatchTodayText(1), "1 would-catch today");
  EXPECT_EQ(WouldCatchTodayText(3), "3 would-catch today");
}

// The real log's cases, as the tally must hand them on: a catch's notice
// carries its case number ("... #41") only if they reach the real log.
TEST(WouldCatch, TheTallyHandsCasesOnToTheRealLog) {
  struct CaseLog : ModerationLog {
    std::vector<std::string> calls;
    void Record(LogEvent event, const std::string& name, const std::string&) override {
      calls.push_back(std::string(LogEventName(event)) + " " + name);
    }
    void OpenCase() override { calls.push_back("open"); }
    void CloseCase() override { calls.push_back("close"); }
    std::int64_t CaseNumber() override { return 41; }
  } real;
  MemoryLogStore logs;
  WouldCatchTally tally({real, logs, [] { return LocalTime{2024, 5, 1, 20, 0, 0}; }, nullptr});
  {
    const CaseScope caught(tally);
    tally.Record(LogEvent::FloodCatch, "Bob", "6 lines in 10 s");
    EXPECT_EQ(CaseTag(tally), " #41");
  }
  EXPECT_EQ(real.calls, (std::vector<std::string>{"open", "flood-catch Bob", "close"}));
}

}  // namespace
}  // namespace vornic
