// Vornic's entry point: builds the parts, runs the start sequence while the
// main bar is still hidden, shows the bar and runs the event loop.
#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/aol_host.h"
#include "app/daily_moderation_log.h"
#include "app/periodic_turn.h"
#include "app/sequences.h"
#include "app/storage_warnings.h"
#include "app/turn_queue.h"
#include "app/would_catch_tally.h"
#include "app/owner_warning.h"
#include "commands/chat_line_handler.h"
#include "commands/list_editor.h"
#include "host/chat_room.h"
#include "scanner/transcript_follower.h"
#include "state/daily_log_files.h"
#include "state/program_state.h"
#include "state/timed_names.h"
#include "ui/commands_window.h"
#include "ui/lists_window.h"
#include "ui/report_window.h"
#include "ui/main_window.h"
#include "ui/running_copy.h"
#include "ui/stats_window.h"
#include "ui/todays_log.h"
#include "ui/window_ops.h"
#include "win32/ansi_text.h"
#include "win32/box_watch_thread.h"
#include "win32/local_clock.h"
#include "win32/password_hash.h"
#include "win32/profile.h"
#include "win32/registry_settings_store.h"
#include "win32/single_instance_lock.h"
#include "win32/user_folder.h"
#include "win32/win32_chat_scanner.h"
#include "win32/win32_file_store.h"
#include "win32/win32_log_store.h"
#include "win32/win32_window_system.h"

namespace {

// The program's windows as the chat-line handler needs them: the commands
// window, and the bar's word on a command line that was not obeyed ("" once
// a command of the owner's runs).
class HandlerWindows : public vornic::AppWindows {
 public:
  HandlerWindows(vornic::CommandsWindow& commands,
                 std::function<void(const std::string&)> tellCommandUnseen,
                 std::function<void(bool)> tellRaidMode)
      : commands_(commands),
        tellCommandUnseen_(std::move(tellCommandUnseen)),
        tellRaidMode_(std::move(tellRaidMode)) {}
  void ShowCommandsWindow() override { commands_.ShowCommandsWindow(); }
  void HideCommandsWindow() override { commands_.HideCommandsWindow(); }
  void TellCommandUnseen(const std::string& text) override { tellCommandUnseen_(text); }
  void TellCommandRan() override { tellCommandUnseen_(""); }
  void TellRaidMode(bool raiding) override { tellRaidMode_(raiding); }

 private:
  vornic::CommandsWindow& commands_;
  std::function<void(const std::string&)> tellCommandUnseen_;
  std::function<void(bool)> tellRaidMode_;
};

// The profile the command line asks for: none for the owner's own, the one
// option there is for practice; nothing for anything else.
std::optional<vornic::Profile> ProfileOfCommandLine() {
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::optional<vornic::Profile> profile;
  if (count <= 1) {
    profile = vornic::Profile::Owner;
  } else if (count == 2 && vornic::WideToUtf8(words[1]) == vornic::kPracticeOption) {
    profile = vornic::Profile::Practice;
  }
  LocalFree(words);
  return profile;
}

// A running copy holds this lock besides when it practises, so that a
// second start can tell which runs.
constexpr wchar_t kPracticeLock[] = L"VornicPractice";

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  using namespace vornic;
  const std::optional<Profile> profile = ProfileOfCommandLine();
  if (!profile) {
    MessageBoxW(nullptr,
                L"Vornic takes one option, --practice: practise beside the room simulator with "
                L"settings, lists and logs of its own, apart from yours. Start it without an "
                L"option for your own Vornic.",
                L"Vornic: no such option", MB_OK | MB_ICONINFORMATION);
    return 2;
  }
  UseProfile(*profile);
  const bool practice = *profile == Profile::Practice;
  // First of all: a second start in the session only brings the running copy
  // forward and ends, without touching the room, the settings or the lists.
  // Both builds, 32-bit and 64-bit, and both profiles use this one name: the
  // owner's copy and a practice one never run at once.
  const SingleInstanceLock onlyCopy(L"Vornic");
  if (!onlyCopy.acquired()) {
    const bool practiceRuns = SingleInstanceLock::HeldByAnother(kPracticeLock);
    if (practiceRuns == practice) {
      BringRunningCopyForward();
      return 0;
    }
    MessageBoxW(nullptr,
                practiceRuns
                    ? L"A practice Vornic is running (Practise in the room simulator). Your own "
                      L"Vornic cannot run beside it: close the room simulator, or click Exit on "
                      L"the practice bar, then start Vornic again."
                    : L"Vornic is running with your own settings and lists. Practice cannot run "
                      L"beside it: click Exit on Vornic's bar, then start the practice again.",
                practiceRuns ? L"Vornic: practice is running" : L"Vornic: your own Vornic is running",
                MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  std::unique_ptr<SingleInstanceLock> practiceMark;
  if (practice) practiceMark = std::make_unique<SingleInstanceLock>(kPracticeLock);
  LoadLibraryW(L"riched20.dll");

  // The owner's input box is watched from the start, so that a command he
  // types while the lists load is seen too.
  BoxWatchThread boxWatch;
  boxWatch.Start();
  Win32WindowSystem windows;
  // A member walk holds the owner's keys and counts his clicks through the
  // watch's hooks (host/owner_keyboard.h).
  windows.UseOwnerInput(&boxWatch);
  RegistrySettingsStore settings(SettingsKey(L"Info"));
  Win32FileStore files;
  const std::string userFolder = UserListFolder();
  // The practice folder lies inside the owner's %LOCALAPPDATA%\Vornic, and
  // the first save makes only the folder itself: its parent must be there
  // (made empty when the owner never saved anything; nothing of his is
  // read or written).
  if (practice && !userFolder.empty()) {
    CreateDirectoryW(Utf8ToWide(userFolder.substr(0, userFolder.rfind('\\'))).c_str(), nullptr);
  }
  auto inUserFolder = [&](const char* name) {
    return userFolder.empty() ? std::string() : userFolder + "\\" + name;
  };
  // Practice never touches C:\windows, where the owner's lists may be.
  const ListPaths paths =
      practice ? ListPaths{.word = inUserFolder("word.txt"),
                           .permi = inUserFolder("permi.txt"),
                           .userFolder = userFolder,
                           .allow = inUserFolder("word-allow.txt"),
                           .trusted = inUserFolder("trusted.txt"),
                           .linkAllow = inUserFolder("link-allow.txt")}
               : ListPaths{.userFolder = userFolder,
                           .allow = inUserFolder("word-allow.txt"),
                           .trusted = inUserFolder("trusted.txt"),
                           .linkAllow = inUserFolder("link-allow.txt")};
  MainWindow* bar = nullptr;  // set once the bar exists, before the lists load
  // The bar's warning: the lists that are not stored, a client that refuses
  // our messages, welcome windows that disagree, and a command under the
  // owner's name that he never typed; never told to the room.
  std::string listsWarning, clientWarning, ownerWarning, commandWarning;
  auto showWarnings = [&] {
    std::string text;
    for (const std::string* part : {&listsWarning, &clientWarning, &ownerWarning, &commandWarning}) {
      if (part->empty()) continue;
      if (!text.empty()) text += "\n";
      text += *part;
    }
    if (bar) bar->ShowWarning(Utf8ToWide(text));
  };
  StorageWarnings storageWarnings([&](const std::string& warning) {
    listsWarning = warning;
    showWarnings();
  });
  windows.OnRefusedChange([&](bool refused) {
    clientWarning = refused ? "The AOL client refuses Vornic's messages: it runs with more "
                              "rights (started as administrator?). Start both the same way."
                            : "";
    showWarnings();
  });
  ListFiles lists(files, paths, storageWarnings);
  ProgramState state;
  RandomSource random;
  BoxedReservedHandlePassword password;
  AolHost host(windows, boxWatch.watch(), [&](const std::vector<std::string>& disputes) {
    const std::string warning = OwnerDisputeWarning(disputes);
    if (warning == ownerWarning) return;
    ownerWarning = warning;
    showWarnings();
  });
  Win32LogStore logStore(ModerationLogFolder());
  // Case numbers go on from the highest kept beside the lists or found in
  // the logs, before the first line is written.
  CaseNumbers cases(files, paths.userFolder);
  cases.Start(HighestLoggedCase(logStore));
  ChatLineHandler* handlerOfLog = nullptr;
  DailyModerationLog log({
      .store = logStore,
      .now = LocalNow,
      // The room of the line being handled, else the front one. Window
      // searches and a caption read: no message to the AOL client.
      .roomCaption =
          [&windows, &handlerOfLog] {
            const WindowHandle room = handlerOfLog ? handlerOfLog->CurrentRoom() : kFrontRoom;
            return WindowCaption(windows, room != kFrontRoom ? room : LocateChatRoom(windows));
          },
      .cases = &cases,
  });
  // The stats and commands windows are made on first use.
  StatsWindow statsWindow(instance, settings);
  CommandsWindow commandsWindow(instance);
  // The ends that come by themselves, kept beside the lists in the user's
  // folder, and the flood guard's settings out of the Info key.
  TimedNamesFile permiEnds(files, storageWarnings, paths.userFolder, "permi-ends.txt");
  TimedNamesFile floodLifts(files, storageWarnings, paths.userFolder, "flood-lifts.txt");
  TimedNamesFile repeatLifts(files, storageWarnings, paths.userFolder, "repeat-lifts.txt");
  TimedEnds timed({state, lists, host, log, permiEnds, floodLifts, repeatLifts, LocalNow});
  // Each member's strikes, as the minute his last one fades.
  TimedNamesFile strikes(files, storageWarnings, paths.userFolder, "strikes.txt");
  RegistrySettingsStore guardSettings(SettingsKey(L"Guard"));
  // The latest such line, until a command of his runs; today's log keeps
  // every one.
  HandlerWindows handlerWindows(commandsWindow, [&](const std::string& text) {
    const std::string warning =
        text.empty() ? std::string()
                     : "Not obeyed: \"" + text + "\" came under your name, but Vornic did not "
                       "see you type it in the room's box. If you typed it, type it again. If "
                       "you did not, a member wrote it to look like your line. Today's log "
                       "lists each such line.";
    if (warning == commandWarning) return;
    commandWarning = warning;
    showWarnings();
  }, [&](bool raiding) {
    if (bar) bar->ShowRaidMode(raiding);
  });
  // The guards that watch: today's would-catch count, on the bar's tooltip.
  WouldCatchTally wouldCatch({
      .log = log,
      .store = logStore,
      .now = LocalNow,
      .counted = [&bar](int count) {
        if (bar) bar->ShowWouldCatch(Utf8ToWide(WouldCatchTodayText(count)));
      },
  });
  ChatLineHandler handler(state, settings, lists, host, handlerWindows, password, random,
                          wouldCatch, timed, guardSettings, &strikes);
  handlerOfLog = &handler;
  TranscriptFollower room(windows, [](std::string_view message) {
    OutputDebugStringA(std::string(message).append("\n").c_str());
  });
  TurnQueue turns(room, [&handler](const ChatLine& line) { handler.OnChatLine(line); });
  // The Lists window (made on first use): its changes run as turns, and it
  // follows the lists after every turn, whatever changed them. Its place
  // is kept with the guard's settings, out of the Info key.
  ListEditor editor({state, settings, lists, host, log, timed, handler.Undo()});
  ListsWindow listsWindow(instance, {
                                        .state = state,
                                        .permiEnds = permiEnds,
                                        .editor = editor,
                                        .runTurn = [&turns](std::function<void()> job) {
                                          turns.Run(std::move(job));
                                        },
                                        .placeStore = guardSettings,
                                        .guardMode =
                                            [&](const GuardSwitch& which) {
                                              return GuardModeNow(state, guardSettings, which);
                                            },
                                        .setGuardMode =
                                            [&](const GuardSwitch& which, GuardMode mode) {
                                              SetGuardModeNow(state, guardSettings, handler,
                                                              which, mode);
                                            },
                                    });
  turns.AfterEachTurn([&listsWindow] { listsWindow.Follow(); });
  // The Report window (made on first use) reads the day logs itself; it
  // changes nothing, so it needs no turn.
  ReportReader reportReader(logStore);
  ReportWindow reportWindow(instance, {
                                          .reader = reportReader,
                                          .state = state,
                                          .now = LocalNow,
                                          .placeStore = guardSettings,
                                      });
  windows.FilterMessages([&listsWindow, &reportWindow](MSG& message) {
    return listsWindow.TakeDialogKey(message) || reportWindow.TakeDialogKey(message);
  });
  // The owner is read once a second besides, so that the bar's word on
  // welcome windows that disagree comes and goes without a command; the
  // list files (for the owner's edits by hand) and the timed ends are
  // looked at every few seconds, whoever speaks, in one turn at a time.
  DWORD ownerReadTick = GetTickCount();
  PeriodicTurn periodic(turns, 5, host.MonotonicSeconds(), [&] {
    lists.RefreshIfChanged(state, host.MonotonicSeconds());
    timed.FollowHandEdits();
    timed.RunDue();
    handler.RunDue();
    wouldCatch.Today();  // a new day starts at none
  });
  Win32ChatScanner scanner([&] {
    const bool lines = turns.Poll();
    if (GetTickCount() - ownerReadTick >= 1000) {
      ownerReadTick = GetTickCount();
      host.OwnerScreenName();
    }
    periodic.Tick(host.MonotonicSeconds());
    return lines;
  });

  MainWindow mainWindow({
      .openStats = [&] { statsWindow.OpenInPlaceOf(mainWindow.handle()); },
      // The exit waits for the turn that runs (a line in one of its waits,
      // say) to store what it changed; an open password box is answered
      // "cancelled" so that it does not hold the exit up.
      .exit =
          [&] {
            password.CancelOpenBox();
            turns.RunLast([&] {
              ExitSequence(handler, host, log, lists, state, &timed, [] { ExitProcess(0); });
            });
          },
      .openLists = [&] { listsWindow.Open(); },
      .openReport = [&] { reportWindow.Open(); },
      .openTodaysLog =
          [&] {
            OpenTodaysLog(mainWindow.handle(), ModerationLogFolder(),
                          DailyLogFileName(LocalNow()));
          },
  }, practice);
  if (!mainWindow.Create(instance)) return 1;
  bar = &mainWindow;
  mainWindow.ShowWouldCatch(Utf8ToWide(WouldCatchTodayText(wouldCatch.Today())));

  RemoveExpiredDailyLogs(logStore, LocalNow());
  turns.Run([&] {
    StartupSequence({
        .pinOnTop = [&] { PinOnTop(mainWindow.handle()); },
        .markRoomsRead = [&] { room.Baseline(); },
        .startScanning = [&] { scanner.StartScanning(); },
        .state = state,
        .settings = settings,
        .lists = lists,
        .handler = handler,
        .host = host,
        .pumpEvents = [&] { windows.PumpEvents(); },
        .log = log,
        .timed = &timed,
    });
  });
  mainWindow.ShowCentred();

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (listsWindow.TakeDialogKey(message) || reportWindow.TakeDialogKey(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
