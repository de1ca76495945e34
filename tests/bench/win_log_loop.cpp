// Appends moderation log lines through the Win32 LogStore, for
// scripts/measure-log-kill.sh: killed at random moments while appending, the
// day's file must hold only whole lines, numbered one after another, and at
// most the start of the next one; and the time an append takes, into a
// folder that works and into one a file stands in the way of.
//   win_log_loop append FOLDER         appends lines 1, 2, ... until killed
//   win_log_loop check FOLDER          prints "whole N" or "broken ..."
//   win_log_loop time FOLDER COUNT     prints the microseconds per append
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "state/log_line.h"
#include "win32/win32_log_store.h"

namespace {

constexpr char kFile[] = "2024-05-01.log";

std::string Line(long number) {
  return vornic::FormatLogLine({2024, 5, 1, 20, 15, 7}, "Lobby", "command", "Owner",
                               "!wxadd word number " + std::to_string(number));
}

std::string ReadDaysLog(const std::string& folder) {
  std::ifstream in(folder + "\\" + kFile, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int Check(const std::string& folder) {
  const std::string text = ReadDaysLog(folder);
  std::size_t at = 0;
  long number = 1;
  for (;; ++number) {
    const std::string expected = Line(number);
    if (text.compare(at, expected.size(), expected) != 0) break;
    at += expected.size();
  }
  const std::string rest = text.substr(at);
  if (!Line(number).starts_with(rest)) {
    std::printf("broken after line %ld: %zu bytes follow\n", number - 1, rest.size());
    return 1;
  }
  std::printf("whole %ld%s\n", number - 1, rest.empty() ? "" : " and a part line");
  return 0;
}

double Microseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) * 1e6 /
         static_cast<double>(frequency.QuadPart);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: win_log_loop append|check|time FOLDER [COUNT]\n");
    return 2;
  }
  const std::string mode = argv[1], folder = argv[2];
  vornic::Win32LogStore store(folder);
  if (mode == "append") {
    for (long number = 1;; ++number) store.Append(kFile, Line(number));
  }
  if (mode == "check") return Check(folder);
  if (mode == "time" && argc == 4) {
    const long count = std::atol(argv[3]);
    long written = 0;
    LARGE_INTEGER from, to;
    QueryPerformanceCounter(&from);
    for (long number = 1; number <= count; ++number) written += store.Append(kFile, Line(number));
    QueryPerformanceCounter(&to);
    std::printf("appends %ld written %ld us_per_append %.1f\n", count, written,
                Microseconds(from, to) / static_cast<double>(count));
    return 0;
  }
  std::fprintf(stderr, "usage: win_log_loop append|check|time FOLDER [COUNT]\n");
  return 2;
}
