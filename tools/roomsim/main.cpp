// The room simulator: offers the chat client's window tree so that the
// companion program can be tried and tested without the real client.
#include <windows.h>
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "message_pump.h"
#include "options.h"
#include "practice_vornic.h"
#include "script_runner.h"
#include "script_source.h"
#include "sim_log.h"
#include "simulator.h"
#include "text_codec.h"
#include "window_classes.h"

namespace {

// Reads the wide command line, so names outside the ANSI code page survive as UTF-8. The loop
// starts at 1 to leave out the program's own name.
std::vector<std::string> CommandLineArguments() {
  std::vector<std::string> args;
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return args;
  for (int i = 1; i < count; ++i) args.push_back(WideToUtf8(wide[i]));
  // The array and its strings are one block, so a single LocalFree releases them all.
  LocalFree(wide);
  return args;
}

bool WriteReadyFile(const std::string& path) {
  FILE* file = _wfopen(Utf8ToWide(path).c_str(), L"wb");
  if (file == nullptr) return false;
  std::fputs("ready\n", file);
  std::fclose(file);
  return true;
}

// The loop asks again should PumpUntil return before the quit was requested.
void RunUntilMainWindowCloses() {
  while (!QuitRequested()) PumpUntil([] { return QuitRequested(); }, INT64_MAX);
}

}  // namespace

int main() {
  // Lines end in LF alone on stdout and stderr, as in the log files, so that
  // harnesses on either system read them alike.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  std::string error;
  const std::optional<Options> options = ParseOptions(CommandLineArguments(), error);
  if (!options) {
    std::fprintf(stderr, "roomsim: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (!options->transcript.empty() && !OpenTranscriptFile(options->transcript)) {
    Note("cannot create " + options->transcript);
    return 2;
  }
  if (!options->messages.empty() && !OpenMessagesFile(options->messages)) {
    Note("cannot create " + options->messages);
    return 2;
  }
  std::unique_ptr<ScriptSource> script =
      options->script.empty() ? ScriptSource::Empty() : ScriptSource::Open(options->script);
  if (!script) return 2;

  const HINSTANCE instance = GetModuleHandleA(nullptr);
  Simulator& simulator = TheSimulator();
  simulator.set_history_limit(options->history);
  simulator.set_input_limit(options->input_limit);
  if (options->records_above_2gib) {
    uint32_t first = 0;
    if (!simulator.PlaceRecordsAbove2GiB(first)) {
      Note("cannot place the room list's records above 2 GiB (a 32-bit simulator must be large-address-aware)");
      return 2;
    }
    char where[64];
    std::snprintf(where, sizeof where, "room list's records from 0x%08X", static_cast<unsigned>(first));
    Note(where);
  }
  if (!RegisterSimulatorClasses(instance) || !simulator.Start(instance, options->owner, options->room)) {
    Note("cannot create the windows");
    return 2;
  }
  PumpPending();
  if (!options->ready.empty() && !WriteReadyFile(options->ready)) Note("cannot write " + options->ready);
  PrintLine("READY");
  PracticeVornic practice;
  if (options->practice && !practice.Start()) Note("cannot start vornic.exe --practice");

  ScriptRunner runner(simulator);
  const bool script_ended = runner.Run(*script);
  int failures = runner.failures();
  if (!script_ended && options->exit_at_end) {
    PrintLine("CHECK FAILED: the main window was closed before the script ended");
    ++failures;
  }
  if (!options->exit_at_end) RunUntilMainWindowCloses();
  if (simulator.history().dropped() > 0) {
    Note("lines dropped from ignored members: " + std::to_string(simulator.history().dropped()));
  }
  // The practice Vornic says goodbye while the room is still there.
  practice.End();
  FinishLogs();
  if (IsWindow(simulator.frame())) DestroyWindow(simulator.frame());
  return failures == 0 ? 0 : 1;
}
