// Fuzzes the chat-line handler over the recording fakes. The input is split
// into lines of "sender<TAB>text" (a line without a tab is text from the
// owner); each is handled in turn, with the nested calls the fakes allow.
// No line may fault or leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fakes/handler_rig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vornic::testing::HandlerRig rig;
  rig.host.members = {"Bob", "Jo Ann", "Carl99", "Guest"};
  std::string_view input(reinterpret_cast<const char*>(data), size);
  while (!input.empty()) {
    const std::size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    const std::size_t tab = line.find('\t');
    std::string sender(tab == std::string_view::npos ? std::string_view("Owner") : line.substr(0, tab));
    const std::string text(tab == std::string_view::npos ? line : line.substr(tab + 1));
    rig.handler.OnChatLine(sender, text);
  }
  return 0;
}
