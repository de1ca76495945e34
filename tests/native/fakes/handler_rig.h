#pragma once
// A chat-line handler wired to recording fakes, for the handler's tests.
#include <string>
#include <vector>

#include "commands/chat_line_handler.h"
#include "commands/replies.h"
#include "fakes/fake_app_parts.h"
#include "fakes/memory_file_store.h"
#include "fakes/recording_chat_host.h"
#include "fakes/recording_storage_status.h"

namespace vornic::testing {

struct HandlerRig {
  ProgramState state;
  MemorySettingsStore settings;
  MemoryFileStore files;
  ListPaths paths;
  RecordingStorageStatus storage;
  ListFiles lists{files, paths, storage};
  RecordingChatHost host;
  FakeAppWindows windows;
  FakePasswordPrompt prompt;
  FakePasswordCheck check;
  RandomSource random{12345};
  ChatLineHandler handler{state,   settings, lists, host,  windows,
                          prompt,  check,    random};

  void Say(std::string sender, const std::string& text) {
    handler.OnChatLine(sender, text);
  }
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

}  // namespace vornic::testing
