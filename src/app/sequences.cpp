#include "app/sequences.h"

#include <string>
#include <utility>

#include "commands/replies.h"
#include "state/counter.h"
#include "state/list_file.h"

namespace vornic {
namespace {

void RestoreCounter(Counter& counter, SettingsStore& settings) {
  if (!counter.text.empty()) return;
  counter.text = std::string(1, '0');  // assign("0") trips a GCC 12 -Wrestrict false alarm
  settings.Write(counter.key, counter.text);
}

// A list whose last save failed holds changes only in memory, which the end
// of the program would lose; its file may take them now (the program that
// held it open may have let go). Each such list is saved once; one refused
// again is logged as any failed save is. Lists stored whole are not touched.
void SaveListsHeldInMemory(ListFiles& lists, ProgramState& state, ModerationLog& log) {
  const std::pair<ListFile*, StringList*> kept[] = {{&lists.word, &state.wordList},
                                                    {&lists.permi, &state.permiList},
                                                    {&lists.allow, &state.allowedWords},
                                                    {&lists.trusted, &state.trustedNames},
                                                    {&lists.linkAllow, &state.linkPlaces}};
  for (const auto& [file, list] : kept) {
    if (!file->StoredWhole() && !file->Save(*list)) {
      log.Record(LogEvent::SaveFailed, "", file->FailedPath());
    }
  }
}

}  // namespace

void StartupSequence(const StartupParts& parts) {
  parts.log.Record(LogEvent::Start, "", std::string(ProgramVersion));
  if (parts.pinOnTop) parts.pinOnTop();
  if (parts.markRoomsRead) parts.markRoomsRead();

  ProgramState& state = parts.state;
  SettingsStore& settings = parts.settings;
  Counter* counters[] = {&state.wordCounter, &state.permiCounter,
                         &state.ignoreCounter};
  for (Counter* counter : counters) counter->text = settings.Read(counter->key);
  for (Counter* counter : counters) RestoreCounter(*counter, settings);

  parts.lists.word.Load(state.wordList, parts.pumpEvents);
  parts.lists.permi.Load(state.permiList, parts.pumpEvents);
  parts.lists.allow.Load(state.allowedWords, parts.pumpEvents);
  parts.lists.trusted.Load(state.trustedNames, parts.pumpEvents);
  parts.lists.linkAllow.Load(state.linkPlaces, parts.pumpEvents);
  if (parts.startScanning) parts.startScanning();

  // Count the start; a stored count that is not a number goes on from its
  // leading digits, or from 0.
  const std::string loads = settings.Read("loads");
  settings.Write("loads", loads.empty() ? "1" : IncrementDecimalText(loads));
  const std::string count = settings.Read("loads");

  // The notice names the handle as found, so a first start shows it empty.
  const std::string handle = settings.Read("handle");
  if (handle.empty()) settings.Write("handle", "new user");

  parts.handler.PostLine(std::string(BannerNotice));
  parts.host.WaitSeconds(1);
  std::string loadMessage = "User : [ ";
  loadMessage.append(handle).append(" ] - Loads : [ ").append(count).append(" ]");
  parts.handler.PostLine(Notice(loadMessage));
  if (parts.timed) parts.timed->Start();
}

void ExitSequence(ChatLineHandler& handler, ChatHost& host, ModerationLog& log,
                  ListFiles& lists, ProgramState& state, TimedEnds* timed,
                  const std::function<void()>& endProgram) {
  SaveListsHeldInMemory(lists, state, log);
  if (timed) timed->SaveHeld();
  handler.PostLine(std::string(BannerNotice));
  host.WaitSeconds(1);
  handler.PostLine(Notice("Unloaded"));
  log.Record(LogEvent::Exit, "", "");
  if (endProgram) endProgram();
}

}  // namespace vornic
