#pragma once
// The program as the wiring puts it together, over the in-memory window
// system: the real handler, turn queue, follower and AOL host, with a
// client whose input box sends the owner's lines to the room and whose
// ignored members no longer reach the transcript. The room's timer fires on
// every pump, as it does during the program's waits.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/aol_host.h"
#include "app/daily_moderation_log.h"
#include "app/turn_queue.h"
#include "commands/chat_line_handler.h"
#include "commands/echo_filter.h"
#include "fake_window_system.h"
#include "fakes/fake_app_parts.h"
#include "fakes/memory_file_store.h"
#include "fakes/memory_log_store.h"
#include "fakes/memory_settings_store.h"
#include "fakes/recording_storage_status.h"
#include "host/chat_room.h"
#include "scanner/transcript_follower.h"

namespace vornic::testing {

struct AppRig {
  AppRig() {
    fake.onEnter = [this](WindowHandle input, const std::string& text) {
      // The client shows the owner's line without its tags, in the room of
      // the box it was typed in.
      for (const FakeWindow* room : Rooms()) {
        if (room->children.size() > 1 && room->children[1] == input) {
          Append(room->children[0], owner + ":\t" + EchoFilter::ShownForm(text));
        }
      }
    };
    fake.onPump = [this] {
      ++pumps;
      if (ticking) turns.Poll();
    };
    settings.values["handle"] = "new user";
    lists.word.Load(state.wordList, {});
    lists.permi.Load(state.permiList, {});
    follower.Baseline();
  }

  // A member (or the owner) says a line in `room`; an ignored member's line
  // never reaches the transcript. The owner's command is typed into that
  // room's input box first, and the program's timer looks at the box while
  // it holds it, and again once his Enter has emptied it.
  void Say(const std::string& sender, const std::string& text, WindowHandle transcript = 0) {
    if (!transcript) transcript = client.room.transcript;
    if (sender == owner && text.starts_with('!')) {
      for (const FakeWindow* room : Rooms()) {
        if (room->children.size() < 2 || room->children[0] != transcript) continue;
        std::string& box = fake.Window(room->children[1]).caption;
        const std::string draft = std::exchange(box, text);
        boxWatch.Look();
        box.clear();
        boxWatch.Look();
        box = draft;
      }
    }
    SayUntyped(sender, text, transcript);
  }
  // A line as the room shows it, without the owner typing anything.
  void SayUntyped(const std::string& sender, const std::string& text, WindowHandle transcript = 0) {
    if (client.members.IsIgnored(sender)) return;
    Append(transcript ? transcript : client.room.transcript, sender + ":\t" + text);
  }
  // Past `history` lines (0: no bound) the oldest line goes, as in a
  // client that keeps a bounded history.
  void Append(WindowHandle transcript, const std::string& line) {
    if (history > 0) {
      AppendBounded(fake, transcript, line, history);
    } else {
      AppendChatLine(fake, transcript, line);
    }
  }
  // Runs the program until nothing is left to do or `seconds` of its clock
  // have passed.
  void Run(double seconds = 60) {
    const double until = fake.monotonic + seconds;
    while (fake.monotonic < until) {
      fake.PumpEvents();
      fake.SleepUntilEvent(0.015);
    }
  }
  // The lines of the room's transcript, "sender:\ttext".
  std::vector<std::string> Transcript(WindowHandle transcript = 0) {
    return CompleteLines(fake.Window(transcript ? transcript : client.room.transcript).editText,
                         fake.lineEnd);
  }
  std::vector<std::string> OwnersLines(WindowHandle transcript = 0) {
    std::vector<std::string> lines;
    for (const std::string& line : Transcript(transcript)) {
      if (line.rfind(owner + ":\t", 0) == 0) lines.push_back(line.substr(owner.size() + 2));
    }
    return lines;
  }
  std::vector<const FakeWindow*> Rooms() {
    std::vector<const FakeWindow*> rooms;
    for (WindowHandle child : fake.ChildrenOfClass(client.aol.mdi, "AOL Child")) {
      if (fake.RoleOf(child) == Role::ChatRoom) rooms.push_back(&fake.Window(child));
    }
    return rooms;
  }

  std::string owner = "Owner";
  AolClient client{"Welcome, Owner!", "Lobby"};
  FakeWindowSystem& fake = client.fake;
  ProgramState state;
  MemorySettingsStore settings;
  MemoryFileStore files;
  ListPaths paths;
  RecordingStorageStatus storage;
  ListFiles lists{files, paths, storage};
  OwnerBoxWatch boxWatch{fake};
  AolHost host{fake, boxWatch};
  FakeAppWindows windows;
  FakeReservedPassword password;
  RandomSource random{7};
  MemoryLogStore logs;
  LocalTime now{2024, 5, 1, 20, 0, 0};
  DailyModerationLog log{{logs, [this] { return now; },
                          [this] {
                            const WindowHandle room = handler.CurrentRoom();
                            return WindowCaption(fake, room ? room : LocateChatRoom(fake));
                          }}};
  TimedNamesFile permiEnds{files, storage, "", "permi-ends.txt"};
  TimedNamesFile floodLifts{files, storage, "", "flood-lifts.txt"};
  TimedNamesFile repeatLifts{files, storage, "", "repeat-lifts.txt"};
  TimedEnds timed{{state, lists, host, log, permiEnds, floodLifts, repeatLifts,
                   [this] { return now; }}};
  MemorySettingsStore guard;
  ChatLineHandler handler{state, settings, lists, host,   windows,
                          password, random, log, timed, guard};
  TranscriptFollower follower{fake};
  // Lines being handled at once, and the most ever: never more than one.
  int handling = 0, mostAtOnce = 0;
  TurnQueue turns{follower, [this](const ChatLine& line) {
                    mostAtOnce = std::max(mostAtOnce, ++handling);
                    handler.OnChatLine(line);
                    --handling;
                  }};
  bool ticking = true;
  int pumps = 0;
  int history = 0;
};

}  // namespace vornic::testing
