#pragma once
// A chat-line handler wired to recording fakes, for the handler's tests.
#include <cctype>
#include <string>
#include <vector>

#include "app/daily_moderation_log.h"
#include "commands/chat_line_handler.h"
#include "commands/replies.h"
#include "fakes/fake_app_parts.h"
#include "fakes/memory_file_store.h"
#include "fakes/memory_log_store.h"
#include "fakes/memory_settings_store.h"
#include "fakes/recording_chat_host.h"
#include "fakes/recording_storage_status.h"

namespace vornic::testing {

struct HandlerRig {
  // The lists are loaded (from the files as they are now) before any line,
  // as at a start; the start sequence's tests load them themselves.
  // `numbered`: the log gives case numbers, as Vornic's does; the tables
  // of texts leave them out, so that each line reads as it did.
  explicit HandlerRig(bool loadLists = true, bool numbered = false) : numbered(numbered) {
    files.folders.insert("C:\\Users\\Owner\\AppData\\Local");
    if (!loadLists) return;
    lists.word.Load(state.wordList, {});
    lists.permi.Load(state.permiList, {});
    lists.allow.Load(state.allowedWords, {});
    lists.trusted.Load(state.trustedNames, {});
    lists.linkAllow.Load(state.linkPlaces, {});
  }

  bool numbered;
  ProgramState state;
  MemorySettingsStore settings;
  MemoryFileStore files;
  // The lists at their usual places, with no user's copy to move to; the
  // words that never count for word-x and the trusted in the user's folder.
  ListPaths paths{.userFolder = "",
                  .allow = "C:\\Users\\Owner\\AppData\\Local\\Vornic\\word-allow.txt",
                  .trusted = "C:\\Users\\Owner\\AppData\\Local\\Vornic\\trusted.txt",
                  .linkAllow = "C:\\Users\\Owner\\AppData\\Local\\Vornic\\link-allow.txt"};
  RecordingStorageStatus storage;
  ListFiles lists{files, paths, storage};
  RecordingChatHost host;
  FakeAppWindows windows;
  FakeReservedPassword password;
  RandomSource random{12345};
  // The real moderation log over a store in memory, at a fixed time in a
  // room of a fixed caption.
  MemoryLogStore logs;
  LocalTime now{2024, 5, 1, 20, 15, 7};
  std::string roomCaption = "Lobby";
  // Case numbers, kept beside the lists as at Vornic's start.
  CaseNumbers cases{files, "C:\\Users\\Owner\\AppData\\Local\\Vornic"};
  DailyModerationLog log{
      {logs, [this] { return now; }, [this] { return roomCaption; }, numbered ? &cases : nullptr}};
  // The timed ends' files live in the user's folder.
  std::string userFolder = "C:\\Users\\Owner\\AppData\\Local\\Vornic";
  TimedNamesFile permiEnds{files, storage, userFolder, "permi-ends.txt"};
  TimedNamesFile floodLifts{files, storage, userFolder, "flood-lifts.txt"};
  TimedNamesFile repeatLifts{files, storage, userFolder, "repeat-lifts.txt"};
  TimedEnds timed{{state, lists, host, log, permiEnds, floodLifts, repeatLifts,
                   [this] { return now; }}};
  MemorySettingsStore guard;
  TimedNamesFile strikes{files, storage, userFolder, "strikes.txt"};
  ChatLineHandler handler{state, settings, lists, host,   windows,
                          password, random, log, timed, guard, &strikes};

  // The room the lines are said in.
  WindowHandle room = 0x500;
  struct Read {
    double at = -1;
    std::string first;  // its first line's sender
    bool own = true;    // no line under another name yet
  } read_;
  // A line read now (host.now) in `room`. The owner's commands were typed
  // into his input box first, as the owner's keyboard does.
  void Say(const std::string& sender, const std::string& text, bool burst = false) {
    if (sender == host.owner && text.starts_with('!')) host.typed.push_back({room, text});
    SayUntyped(sender, text, burst);
  }
  // A line as the room shows it, without the owner typing anything: under
  // his name, one that a member's line break made look like his.
  void SayUntyped(const std::string& sender, const std::string& text, bool burst = false) {
    handler.OnChatLine(ChatLine{.room = room, .sender = sender, .text = text,
                                .readAt = host.now, .burst = burst});
  }
  // A line found by a read of the room, as the follower reports it: lines
  // said at the same host.now are one read, and each says whose text it
  // may be as the follower's rule has it (the first line's sender wrote
  // every line from the first under another name on).
  void SayInRead(const std::string& sender, const std::string& text, bool burst = false) {
    const bool sameRead = read_.at == host.now && !read_.first.empty();
    if (!sameRead) read_ = {host.now, sender, true};
    read_.own = read_.own && sender == read_.first;
    if (sender == host.owner && text.starts_with('!')) host.typed.push_back({room, text});
    handler.OnChatLine(ChatLine{.room = room, .sender = sender, .text = text,
                                .readAt = host.now, .burst = burst, .ownLine = read_.own,
                                .madeBy = read_.own ? std::string() : read_.first});
  }
  // The members an ignore was asked for, in their order.
  std::vector<std::string> Ignored() const {
    std::vector<std::string> names;
    for (const std::string& call : host.Calls()) {
      if (call.starts_with("ignore:")) names.push_back(call.substr(7));
    }
    return names;
  }
  // The lines of today's log ("2024-05-01.log"), without their CR LF.
  std::vector<std::string> LogLines() const { return logs.Lines("2024-05-01.log"); }
  // The posted notices without their prefix ("!" marks a post without it).
  std::vector<std::string> Notices() const {
    std::vector<std::string> messages;
    for (const std::string& line : host.posted) {
      messages.push_back(line.rfind(NoticePrefix, 0) == 0
                             ? line.substr(NoticePrefix.size())
                             : "!" + line);
    }
    return messages;
  }
};

// Setups shared by the handler's tables.
inline const auto kNoSetup = [](HandlerRig&) {};
inline const auto kBobbyInRoom = [](HandlerRig& rig) { rig.host.members = {"Bobby"}; };
// A member whose name lies inside the owner's, listed on permi-x.
inline const auto kKayInsideTheOwnersName = [](HandlerRig& rig) {
  rig.host.owner = "Kay Owner";
  rig.host.members = {"Zed Zulu", "Kay", "Kay Owner"};
  rig.state.permiList = {"Kay"};
};

// A table row's title as a test name: letters and digits, the rest "_".
inline std::string TestNameOf(const char* title) {
  std::string name;
  for (const char* p = title; *p; ++p) {
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  }
  return name;
}

}  // namespace vornic::testing
