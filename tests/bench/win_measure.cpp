// Measuring program run under Wine beside the room simulator (see
// scripts/measure-windows.sh). Prints one "key value" line per figure.
//   win_measure waits RUNS          WaitSeconds(1), PauseSeconds(1) and a
//                                   1 s spin: processor time and end error
//   win_measure latency LINES       lines typed into the front room, timed
//                                   from entering the transcript to OnChatLine
//   win_measure linecost LINES      wall time of the one poll that picks up
//                                   each new line, the poll driven directly
//   win_measure ignore NAME RUNS    IgnoreRoomMember / UnignoreRoomMember
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/aol_host.h"
#include "host/chat_room.h"
#include "host/waits.h"
#include "scanner/transcript_follower.h"
#include "win32/win32_chat_scanner.h"
#include "win32/win32_window_system.h"
#include "win_counting_window_system.h"

namespace {

using vornic::Win32WindowSystem;
using vornic::ProcessHandle;
using vornic::WindowHandle;

double Now() {
  static Win32WindowSystem clock;
  return clock.MonotonicSeconds();
}

double Seconds(const FILETIME& time) {
  ULARGE_INTEGER value;
  value.LowPart = time.dwLowDateTime;
  value.HighPart = time.dwHighDateTime;
  return static_cast<double>(value.QuadPart) / 1e7;
}

// User plus kernel time of a process, in seconds.
double ProcessorSeconds(HANDLE process = GetCurrentProcess()) {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return -1;
  return Seconds(kernel) + Seconds(user);
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return NAN;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(std::ceil(fraction * values.size())) - 1;
  return values[std::min(index, values.size() - 1)];
}
double Median(const std::vector<double>& values) { return Percentile(values, 0.5); }

void Print(const char* key, double value) { std::printf("%s %.6f\n", key, value); }

int MeasureWaits(int runs) {
  Win32WindowSystem windows;
  std::vector<double> waitCpu, pauseCpu, spinCpu, waitError, pauseError;
  for (int run = 0; run < runs; ++run) {
    // WaitSeconds(1) ends at the start time rounded to a whole second, plus 1.
    double cpu = ProcessorSeconds();
    const double startOfDay = windows.TimeOfDay();
    vornic::WaitSeconds(windows, 1);
    const double endOfDay = windows.TimeOfDay();
    waitCpu.push_back(ProcessorSeconds() - cpu);
    waitError.push_back(endOfDay - (std::nearbyint(startOfDay) + 1.0));

    cpu = ProcessorSeconds();
    double start = Now();
    vornic::PauseSeconds(windows, 1.0);
    pauseError.push_back(Now() - start - 1.0);
    pauseCpu.push_back(ProcessorSeconds() - cpu);

    // The same second spent spinning on the clock, for comparison.
    cpu = ProcessorSeconds();
    start = Now();
    while (Now() - start < 1.0) {
    }
    spinCpu.push_back(ProcessorSeconds() - cpu);
  }
  // Under Wine the process times move in 10 ms steps, so the sums over all
  // runs say more than a median of zeros.
  double waitTotal = 0, pauseTotal = 0, spinTotal = 0;
  for (int run = 0; run < runs; ++run) {
    waitTotal += waitCpu[run];
    pauseTotal += pauseCpu[run];
    spinTotal += spinCpu[run];
  }
  Print("runs", runs);
  Print("wait_cpu_seconds_total", waitTotal);
  Print("pause_cpu_seconds_total", pauseTotal);
  Print("spin_cpu_seconds_total", spinTotal);
  Print("wait_cpu_seconds_median", Median(waitCpu));
  Print("pause_cpu_seconds_median", Median(pauseCpu));
  Print("spin_cpu_seconds_median", Median(spinCpu));
  Print("wait_cpu_percent_of_spin", 100 * Median(waitCpu) / Median(spinCpu));
  Print("pause_cpu_percent_of_spin", 100 * Median(pauseCpu) / Median(spinCpu));
  Print("wait_end_error_ms_median", 1000 * Median(waitError));
  Print("wait_end_error_ms_max", 1000 * Percentile(waitError, 1.0));
  Print("pause_end_error_ms_median", 1000 * Median(pauseError));
  Print("pause_end_error_ms_max", 1000 * Percentile(pauseError, 1.0));
  return 0;
}

// Notes when each line is handed out; true when one was.
class TimingSink {
 public:
  std::map<std::string, double> arrived;  // text -> time of OnChatLine
  bool TakeFrom(vornic::TranscriptFollower& room) {
    bool any = false;
    while (auto line = room.NextLine()) {
      arrived.emplace(line->text, Now());
      any = true;
    }
    return any;
  }
};

int MeasureLatency(int lines) {
  Win32WindowSystem windows;
  if (!vornic::LocateChatRoom(windows)) {
    std::fprintf(stderr, "no chat room\n");
    return 1;
  }

  TimingSink sink;
  vornic::TranscriptFollower room(windows);
  room.Baseline();
  vornic::Win32ChatScanner scanner([&] { return sink.TakeFrom(room); });
  scanner.StartScanning();
  std::srand(12345);
  std::vector<double> latency;
  int missed = 0;
  const double ownCpu = ProcessorSeconds();
  const double wallStart = Now();
  for (int i = 0; i < lines; ++i) {
    const std::string text = "lat " + std::to_string(i);
    // The typed line is in the transcript when the input box has handled
    // its carriage return, that is when the post returns.
    vornic::PostChatLine(windows, vornic::kFrontRoom, text);
    const double entered = Now();
    while (!sink.arrived.count(text) && Now() - entered < 2.0) {
      windows.SleepUntilEvent(0.05);
      windows.PumpEvents();
    }
    auto found = sink.arrived.find(text);
    if (found == sink.arrived.end()) {
      ++missed;
    } else {
      latency.push_back(found->second - entered);
    }
    // A random gap, so lines enter at every phase of the poll timer.
    vornic::PauseSeconds(windows, (std::rand() % 30) / 1000.0);
  }
  const double wall = Now() - wallStart;
  Print("lines", lines);
  Print("missed", missed);
  Print("latency_ms_median", 1000 * Median(latency));
  Print("latency_ms_p99", 1000 * Percentile(latency, 0.99));
  Print("latency_ms_max", 1000 * Percentile(latency, 1.0));
  Print("measurer_cpu_ms_per_line", 1000 * (ProcessorSeconds() - ownCpu) / lines);
  Print("wall_seconds", wall);
  return 0;
}

int MeasureLineCost(int lines) {
  vornic::bench::CountingWindowSystem counting;
  vornic::WindowSystem& windows = counting;
  if (!vornic::LocateChatRoom(windows)) {
    std::fprintf(stderr, "no chat room\n");
    return 1;
  }
  TimingSink sink;
  vornic::TranscriptFollower room(windows);
  room.Baseline();
  std::vector<double> newLinePoll, quietPoll;
  for (int i = 0; i < lines; ++i) {
    const std::string text = "cost " + std::to_string(i);
    vornic::PostChatLine(windows, vornic::kFrontRoom, text);
    double start = Now();
    sink.TakeFrom(room);
    newLinePoll.push_back(Now() - start);
    start = Now();
    sink.TakeFrom(room);  // nothing new: the cost of a quiet poll
    quietPoll.push_back(Now() - start);
  }
  Print("lines", lines);
  Print("picked_up", static_cast<double>(sink.arrived.size()));
  Print("new_line_poll_ms_median", 1000 * Median(newLinePoll));
  Print("quiet_poll_ms_median", 1000 * Median(quietPoll));
  // What one quiet poll asks of the host, call by call.
  counting.calls.clear();
  sink.TakeFrom(room);
  int clientCalls = 0;
  for (const auto& [name, count] : counting.calls) {
    Print(("quiet_poll_calls_" + name).c_str(), count);
    // Clocks and pumps stay in this process; everything else reaches the
    // client or the wineserver.
    if (name != "MonotonicSeconds" && name != "TimeOfDay" && name != "PumpEvents" &&
        name != "SleepUntilEvent")
      clientCalls += count;
  }
  Print("quiet_poll_client_calls", clientCalls);
  return 0;
}

int MeasureIgnore(const std::string& name, int runs) {
  Win32WindowSystem windows;
  vornic::AolHost host(windows);
  std::vector<double> ignore, unignore;
  for (int run = 0; run < runs; ++run) {
    std::string target = name;
    double start = Now();
    host.IgnoreRoomMember(vornic::kFrontRoom, target, vornic::NameMatch::Contains);
    ignore.push_back(Now() - start);
    target = name;
    start = Now();
    host.UnignoreRoomMember(vornic::kFrontRoom, target, vornic::NameMatch::Contains);
    unignore.push_back(Now() - start);
  }
  Print("ignore_ms_median", 1000 * Median(ignore));
  Print("ignore_ms_max", 1000 * Percentile(ignore, 1.0));
  Print("unignore_ms_median", 1000 * Median(unignore));
  Print("unignore_ms_max", 1000 * Percentile(unignore, 1.0));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "waits" && argc == 3) return MeasureWaits(std::atoi(argv[2]));
  if (mode == "latency" && argc == 3) return MeasureLatency(std::atoi(argv[2]));
  if (mode == "linecost" && argc == 3) return MeasureLineCost(std::atoi(argv[2]));
  if (mode == "ignore" && argc == 4) return MeasureIgnore(argv[2], std::atoi(argv[3]));
  std::fprintf(stderr, "usage: win_measure waits RUNS | latency LINES | linecost LINES | ignore NAME RUNS\n");
  return 2;
}
