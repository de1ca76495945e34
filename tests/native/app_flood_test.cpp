// The scanner, the real handler and the real member ignore over the
// in-memory window system, flooded by a permi-x member whose member window
// never opens: every ignore waits out its limit, and every line arrives
// during some wait, so each would run a level deeper without a bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/daily_moderation_log.h"
#include "fakes/memory_settings_store.h"
#include "commands/chat_line_handler.h"
#include "fake_window_system.h"
#include "fakes/fake_app_parts.h"
#include "fakes/memory_file_store.h"
#include "fakes/memory_log_store.h"
#include "fakes/recording_storage_status.h"
#include "app/aol_host.h"
#include "host/chat_room.h"
#include "message_sequences.h"
#include "scanner/chat_scanner_core.h"

namespace vornic::testing {
namespace {

// Notes each line and the depth it runs at, then hands it to the handler.
class DepthRecorder {
 public:
  explicit DepthRecorder(ChatLineHandler& next) : next_(next) {}
  void operator()(std::string& sender, std::string& text) {
    texts.push_back(text);
    deepest = std::max(deepest, scanner->depth());
    next_.OnChatLine(sender, text);
  }
  PollingChatScanner* scanner = nullptr;
  std::vector<std::string> texts;
  int deepest = 0;

 private:
  ChatLineHandler& next_;
};

TEST(Flood, AThousandLinesDuringWaitsRunOnceEachInOrderWithinTheNestingBound) {
  constexpr int kLines = 1000;
  AolClient client;
  auto& [fake, aol, room, members] = client;
  members.Add("Owner");
  members.Add("Spammer");
  members.opens = false;

  ProgramState state;
  state.permiList = {"Spammer"};
  MemorySettingsStore settings;
  MemoryFileStore files;
  const ListPaths paths;
  RecordingStorageStatus storage;
  ListFiles lists(files, paths, storage);
  AolHost host(fake);
  FakeAppWindows windows;
  FakeReservedPassword password;
  RandomSource random{7};
  MemoryLogStore logs;
  // The room's caption as the wiring reads it.
  DailyModerationLog log({logs, [] { return LocalTime{2024, 5, 1, 20, 0, 0}; },
                          [&fake] { return WindowCaption(fake, LocateChatRoom(fake)); }});
  ChatLineHandler handler(state, settings, lists, host, windows, password, random, log);
  DepthRecorder recorder(handler);
  PollingChatScanner scanner(fake, std::ref(recorder));
  recorder.scanner = &scanner;
  scanner.StartScanning();

  // The member talks on: a line during every wait, and the timer polls.
  int said = 0;
  fake.onPump = [&] {
    if (said >= kLines) return;
    AppendChatLine(fake, room.transcript, "Spammer:\tline " + std::to_string(said++));
    scanner.Poll();
  };
  const auto start = std::chrono::steady_clock::now();
  const double fakeStart = fake.MonotonicSeconds();
  // Bounded, so that a lost line fails the checks below instead of hanging
  // the test: each line costs about 5.3 s of waits.
  const double giveUpAt = fakeStart + kLines * 12.0;
  while ((said < kLines || recorder.texts.size() < static_cast<std::size_t>(kLines)) &&
         fake.MonotonicSeconds() < giveUpAt) {
    fake.PumpEvents();
    scanner.Poll();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  RecordProperty("wall_seconds", std::to_string(seconds));
  RecordProperty("simulated_seconds", std::to_string(fake.MonotonicSeconds() - fakeStart));

  std::vector<std::string> expected;
  for (int i = 0; i < kLines; ++i) expected.push_back("line " + std::to_string(i));
  EXPECT_EQ(recorder.texts, expected);
  EXPECT_LE(recorder.deepest, PollingChatScanner::kMaxNesting);
  EXPECT_EQ(fake.openedProcesses, fake.closedProcesses);
  // Every catch is in the log once, and so is its ignore, written when the
  // ignore ends: after any catch handled inside its wait, never before its
  // own catch. Each line names the room where it happened.
  const std::string catchLine = "2024-05-01 20:00:00\tLobby 1\tpermi-catch\tSpammer\tSpammer";
  const std::string ignoreLine = "2024-05-01 20:00:00\tLobby 1\tignore\tSpammer\tSpammer";
  int catches = 0, ignores = 0;
  for (const std::string& line : logs.Lines("2024-05-01.log")) {
    catches += line == catchLine;
    ignores += line == ignoreLine;
    ASSERT_TRUE(line == catchLine || line == ignoreLine) << line;
    ASSERT_LE(ignores, catches);
  }
  EXPECT_EQ(catches, kLines);
  EXPECT_EQ(ignores, kLines);

  // The owner is still answered afterwards.
  fake.onPump = nullptr;
  settings.Write("handle", "new user");
  fake.ClearLog();
  AppendChatLine(fake, room.transcript, "Owner:\t!handle?");
  scanner.Poll();
  const std::string answer = "<font face=ArialN><font color=#000066>»»» Current Handle : [ new user ]";
  EXPECT_EQ(fake.Window(room.input).caption, answer);
  EXPECT_THAT(fake.Only({Call::SetText, Call::SendChar}), ElementsAreSequence(PostChatLineWalk(answer)));
}

}  // namespace
}  // namespace vornic::testing
