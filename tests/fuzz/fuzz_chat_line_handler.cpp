// Fuzzes the chat-line handler over the recording fakes, whose room list
// completes names by the real ignore's rule. The input is split into lines
// of "sender<TAB>text" (a line without a tab is text the owner typed); each
// is handled in turn. No line may fault or leak, and no line but one the
// owner typed may do what only an owner's command does, whatever the
// catches hand back: neither a member's, nor one under the owner's name
// that was never in his input box (a member's line break shown as a line
// end). The room holds the owner and a member whose name lies inside the
// owner's, listed on permi-x from the start; the owner's lines switch word-x
// and its words rule on and off ("!wxon", "!wxwords on") and fill its lists
// and the allowed words. Whatever the lines hold, the
// moderation log stays one event a line, five fields a line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fakes/handler_rig.h"

namespace {

// What only an owner's command changes.
struct OwnerOnly {
  vornic::StringList words, permi, allowed;
  std::string word, permiCount, ignore, handle, wordxInLinesStored;
  bool wordx, commands;
  vornic::GuardMode wordxInLines;
  int asked;
  std::size_t windowCalls;
  bool operator==(const OwnerOnly&) const = default;
};

OwnerOnly Snapshot(vornic::testing::HandlerRig& rig) {
  return {rig.state.wordList,
          rig.state.permiList,
          rig.state.allowedWords,
          rig.settings.Read("word"),
          rig.settings.Read("permi"),
          rig.settings.Read("ignore"),
          rig.settings.Read("handle"),
          rig.guard.Read("wxwords"),
          rig.state.wordxEnabled,
          rig.state.commandsShown,
          rig.state.wordxInLines,
          rig.password.asked,
          rig.windows.calls.size()};
}

// Every line of the log: four tabs, and no CR or LF but its CR LF end.
bool LogLinesWhole(const std::string& file) {
  std::size_t at = 0;
  while (at < file.size()) {
    const std::size_t end = file.find("\r\n", at);
    if (end == std::string::npos) return false;
    const std::string_view line(file.data() + at, end - at);
    std::size_t tabs = 0;
    for (const char c : line) {
      if (c == '\r' || c == '\n') return false;
      tabs += c == '\t';
    }
    if (tabs != 4) return false;
    at = end + 2;
  }
  return true;
}

bool OnlyCatchesCalled(const vornic::testing::HandlerRig& rig, std::size_t from) {
  // A member's line may draw ignores (the catches); entering a room or
  // unignoring anyone takes an owner's command.
  for (std::size_t i = from; i < rig.host.log.size(); ++i) {
    const std::string& entry = rig.host.log[i];
    if (entry.rfind("enter:", 0) == 0 || entry.rfind("unignore:", 0) == 0) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vornic::testing::HandlerRig rig;
  rig.host.owner = "Kay Owner";
  rig.host.members = {"Bob", "Jo Ann", "Kay", "Carl99", "Guest", "Kay Owner"};
  rig.password.stored = "pw";
  rig.state.permiList = {"Kay"};  // as loaded from the list file
  std::string_view input(reinterpret_cast<const char*>(data), size);
  while (!input.empty()) {
    const std::size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    const std::size_t tab = line.find('\t');
    std::string sender(tab == std::string_view::npos ? std::string_view("Kay Owner")
                                                     : line.substr(0, tab));
    const std::string text(tab == std::string_view::npos ? line : line.substr(tab + 1));
    const bool typedByOwner = tab == std::string_view::npos;
    const OwnerOnly before = Snapshot(rig);
    const std::size_t logBefore = rig.host.log.size();
    if (typedByOwner) {
      rig.Say(sender, text);
    } else {
      rig.SayUntyped(sender, text);
    }
    if (!typedByOwner && (!(Snapshot(rig) == before) || !OnlyCatchesCalled(rig, logBefore))) {
      std::abort();
    }
  }
  for (const auto& [name, file] : rig.logs.files) {
    if (!LogLinesWhole(file)) std::abort();
  }
  return 0;
}
