// Micro benchmarks of the Report window's reading and counting: 30 days of
// a busy room's moderation logs (about 100,000 lines), read whole as when
// the window opens, and read again after today's log gained a few lines,
// as every 5 s while it is open.
#include <benchmark/benchmark.h>

#include <string>

#include "app/report.h"
#include "fakes/memory_log_store.h"

namespace {

using vornic::testing::MemoryLogStore;

const vornic::LocalTime kToday{2024, 5, 31, 21, 0, 0};

// A day of a busy room: 3,300 lines of the usual events.
std::string Day(int day, int lines) {
  std::string text;
  const char* events[] = {"command\tOwner\t!prmsg hi", "word-catch\tMember%d\tnoob",
                          "ignore\tMember%d\tMember%d", "permi-catch\tPest%d\tPest%d",
                          "flood-catch\tSpam%d\t6 lines in 10 s, until 20:30",
                          "list-add\t\tword spam", "repeat-catch\tAd%d\t3 times in 30 s"};
  char buffer[160];
  for (int i = 0; i < lines; ++i) {
    const int n = i % 97;
    std::string event = events[i % 7];
    std::snprintf(buffer, sizeof buffer, "2024-05-%02d %02d:%02d:%02d\tLobby\t", day, i / 200 % 24,
                  i / 4 % 60, i % 60);
    text += buffer;
    std::snprintf(buffer, sizeof buffer, event.c_str(), n, n);
    text += buffer;
    text += "\r\n";
  }
  return text;
}

void Fill(MemoryLogStore& logs) {
  for (int day = 1; day <= 31; ++day) {
    char name[32];
    std::snprintf(name, sizeof name, "2024-05-%02d.log", day);
    logs.files[name] = Day(day, 3300);
  }
}

const vornic::StringList kWords = {"noob", "spam", "jerk"};
const vornic::StringList kPermi = {"Pest1", "Pest2", "Zed"};

void BM_ReportFirstRead(benchmark::State& state) {
  MemoryLogStore logs;
  Fill(logs);
  for (auto _ : state) {
    vornic::ReportReader reader(logs);
    benchmark::DoNotOptimize(reader.Read(kToday, kWords, kPermi));
  }
}
BENCHMARK(BM_ReportFirstRead)->Unit(benchmark::kMillisecond);

void BM_ReportReadAgain(benchmark::State& state) {
  MemoryLogStore logs;
  Fill(logs);
  vornic::ReportReader reader(logs);
  reader.Read(kToday, kWords, kPermi);
  for (auto _ : state) {
    logs.files["2024-05-31.log"] += Day(31, 10);
    benchmark::DoNotOptimize(reader.Read(kToday, kWords, kPermi));
  }
}
BENCHMARK(BM_ReportReadAgain)->Unit(benchmark::kMillisecond);

void BM_ReportText(benchmark::State& state) {
  MemoryLogStore logs;
  Fill(logs);
  vornic::ReportReader reader(logs);
  const vornic::Report report = reader.Read(kToday, kWords, kPermi);
  for (auto _ : state) benchmark::DoNotOptimize(vornic::ReportText(report));
}
BENCHMARK(BM_ReportText)->Unit(benchmark::kMillisecond);

}  // namespace
