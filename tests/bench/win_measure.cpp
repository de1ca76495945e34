// Measuring program run under Wine beside the room simulator (see
// scripts/measure-windows.sh). Prints one "key value" line per figure.
//   win_measure waits RUNS          WaitSeconds(1), PauseSeconds(1) and a
//                                   1 s spin: processor time and end error
//   win_measure latency LINES       lines typed into the front room, timed
//                                   from entering the transcript to OnChatLine
//   win_measure linecost LINES      wall time of the one poll that picks up
//                                   each new line, the poll driven directly
//   win_measure ignore NAME RUNS    IgnoreRoomMember / UnignoreRoomMember
//   win_measure process EXE         the running EXE's private bytes, handles,
//                                   GDI and USER objects (one line each)
#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>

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
#include "host/front_room.h"
#include "host/owner_box_watch.h"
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
  vornic::OwnerBoxWatch boxWatch(windows);
  vornic::AolHost host(windows, boxWatch);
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

// Wine answers GetGuiResources and GetProcessHandleCount for another
// process with 0, and PrivateUsage with 0; the same figures are read here
// from where Wine keeps them. GDI objects: the used entries of the
// process's GDI handle table, which Wine (like Windows) names in the PEB.
// Handles: the system's handle list, as NtQuerySystemInformation gives it.
using NtQueryInformationProcessFn = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
using NtQuerySystemInformationFn = LONG(WINAPI*)(int, void*, ULONG, ULONG*);

long CountGdiObjects(HANDLE process) {
  auto query = reinterpret_cast<NtQueryInformationProcessFn>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
  struct {
    void* reserved1;
    void* peb;
    void* reserved2[4];
  } basic{};
  if (!query || query(process, 0, &basic, sizeof basic, nullptr) != 0 || !basic.peb) return -1;
  constexpr SIZE_T kGdiTableInPeb = 0xF8;  // 64-bit PEB's GdiSharedHandleTable
  UINT64 table = 0;
  if (!ReadProcessMemory(process, static_cast<char*>(basic.peb) + kGdiTableInPeb, &table,
                         sizeof table, nullptr) || table == 0)
    return -1;
  struct Entry {
    UINT64 object;
    ULONG owner;
    USHORT unique;
    UCHAR type;
    UCHAR flags;
    UINT64 userData;
  };
  static_assert(sizeof(Entry) == 24);
  std::vector<Entry> entries(0x10000);
  if (!ReadProcessMemory(process, reinterpret_cast<void*>(table), entries.data(),
                         entries.size() * sizeof(Entry), nullptr))
    return -1;
  return std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.type != 0; });
}

long CountHandles(DWORD pid) {
  auto query = reinterpret_cast<NtQuerySystemInformationFn>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
  if (!query) return -1;
  struct Entry {  // SYSTEM_HANDLE_TABLE_ENTRY_INFO_EX
    void* object;
    ULONG_PTR pid;
    ULONG_PTR handle;
    ULONG access;
    USHORT creatorBackTrace;
    USHORT typeIndex;
    ULONG attributes;
    ULONG reserved;
  };
  std::vector<char> buffer(1 << 20);
  for (int attempt = 0; attempt < 8; ++attempt) {
    ULONG needed = 0;
    const LONG status = query(64, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
    if (status == 0) {
      const auto count = *reinterpret_cast<ULONG_PTR*>(buffer.data());
      const auto* entries = reinterpret_cast<const Entry*>(buffer.data() + 2 * sizeof(ULONG_PTR));
      long mine = 0;
      for (ULONG_PTR i = 0; i < count; ++i) mine += entries[i].pid == pid ? 1 : 0;
      return mine;
    }
    buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed + 4096));
  }
  return -1;
}

// Committed private memory, the sum of the regions VirtualQueryEx lists
// as such: what Windows calls private bytes.
double CommittedPrivateBytes(HANDLE process) {
  double total = 0;
  MEMORY_BASIC_INFORMATION region{};
  for (char* at = nullptr;
       VirtualQueryEx(process, at, &region, sizeof region) == sizeof region;
       at = static_cast<char*>(region.BaseAddress) + region.RegionSize) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
    if (region.RegionSize == 0) break;
  }
  return total;
}

// What a running program holds, found by its file name ("vornic.exe").
int MeasureProcess(const std::string& exe) {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 1;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  DWORD pid = 0;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
    if (_stricmp(entry.szExeFile, exe.c_str()) == 0) pid = entry.th32ProcessID;
  }
  CloseHandle(snapshot);
  const HANDLE process =
      pid ? OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid) : nullptr;
  if (!process) {
    std::fprintf(stderr, "no running %s\n", exe.c_str());
    return 1;
  }
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory);
  DWORD handles = 0;
  GetProcessHandleCount(process, &handles);
  Print("private_bytes", static_cast<double>(memory.PrivateUsage));
  Print("private_committed_bytes", CommittedPrivateBytes(process));
  Print("working_set_bytes", static_cast<double>(memory.WorkingSetSize));
  Print("handles", handles);
  Print("handles_listed", CountHandles(pid));
  Print("gdi_objects", GetGuiResources(process, GR_GDIOBJECTS));
  Print("gdi_table_entries", CountGdiObjects(process));
  Print("user_objects", GetGuiResources(process, GR_USEROBJECTS));
  CloseHandle(process);
  return 0;
}

// The processor time of one look at the owner's input box, and of its
// parts: confirming the front room, reading the box (the room's box is
// empty, as in a quiet room); and of asking when input came last, which is
// all the box watch does while the owner is idle.
int MeasureLook(int looks) {
  Win32WindowSystem windows;
  const vornic::WindowHandle room = vornic::LocateChatRoom(windows);
  if (!room) {
    std::fprintf(stderr, "no chat room\n");
    return 1;
  }
  const vornic::WindowHandle transcript = windows.FindChildWindow(room, 0, "RICHCNTL");
  const vornic::WindowHandle input = windows.FindChildWindow(room, transcript, "RICHCNTL");
  auto perCall = [&](const char* key, const std::function<void()>& call) {
    const double cpu = ProcessorSeconds();
    const double wall = Now();
    for (int i = 0; i < looks; ++i) call();
    Print((std::string(key) + "_cpu_us").c_str(), 1e6 * (ProcessorSeconds() - cpu) / looks);
    Print((std::string(key) + "_wall_us").c_str(), 1e6 * (Now() - wall) / looks);
  };
  vornic::OwnerBoxWatch watch(windows);
  vornic::FrontRoom front(windows);
  perCall("look", [&] { watch.Look(); });
  perCall("front_room", [&] { front.Room(); });
  perCall("read_box", [&] { windows.ReadControlText(input); });
  // What an idle owner's look costs instead: asking when input came last.
  LASTINPUTINFO last{sizeof last, 0};
  perCall("last_input", [&] { GetLastInputInfo(&last); });
  return 0;
}

}  // namespace

// What one more thread costs this process in private bytes: a thread made
// as the box watch makes its two (a 64 KB stack reserved), and one more
// that sets a low-level keyboard hook and waits for messages, as the
// watch's hook thread does.
DWORD WINAPI SleepForever(void*) {
  Sleep(INFINITE);
  return 0;
}
LRESULT CALLBACK PassKey(int code, WPARAM wParam, LPARAM lParam) {
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
DWORD WINAPI HookAndWait(void*) {
  SetWindowsHookExW(WH_KEYBOARD_LL, PassKey, GetModuleHandleW(nullptr), 0);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
  }
  return 0;
}
int MeasureThreadCost() {
  constexpr SIZE_T kStack = 64 * 1024;
  const double before = CommittedPrivateBytes(GetCurrentProcess());
  CreateThread(nullptr, kStack, SleepForever, nullptr, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  Sleep(200);
  const double plain = CommittedPrivateBytes(GetCurrentProcess());
  CreateThread(nullptr, kStack, HookAndWait, nullptr, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  Sleep(500);
  const double hooked = CommittedPrivateBytes(GetCurrentProcess());
  Print("thread_private_bytes", plain - before);
  Print("hook_thread_private_bytes", hooked - plain);
  return 0;
}

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "waits" && argc == 3) return MeasureWaits(std::atoi(argv[2]));
  if (mode == "latency" && argc == 3) return MeasureLatency(std::atoi(argv[2]));
  if (mode == "linecost" && argc == 3) return MeasureLineCost(std::atoi(argv[2]));
  if (mode == "ignore" && argc == 4) return MeasureIgnore(argv[2], std::atoi(argv[3]));
  if (mode == "process" && argc == 3) return MeasureProcess(argv[2]);
  if (mode == "threadcost" && argc == 2) return MeasureThreadCost();
  if (mode == "look" && argc == 3) return MeasureLook(std::atoi(argv[2]));
  std::fprintf(stderr, "usage: win_measure waits RUNS | latency LINES | linecost LINES | ignore NAME RUNS | process EXE | look LOOKS\n");
  return 2;
}
