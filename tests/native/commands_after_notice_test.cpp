// Our own notice coming back in a read holds no line break: the line after
// it is its sender's own, as a read's first line is, and the lines after
// that are weighed from there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/handler_rig.h"

namespace vornic {
namespace {

using testing::HandlerRig;

struct Said {
  const char* sender;
  const char* text;  // "NOTICE": the notice the owner's "!handle?" posted
};

struct AfterNoticeCase {
  const char* title;
  std::vector<Said> read;  // one read, in order
  std::vector<std::string> ignored;
  std::vector<std::string> notCaught;  // the names the not-caught lines show
};

TEST(AfterOwnNotice, TheLineAfterItIsItsSendersOwn) {
  const AfterNoticeCase cases[] = {
      {"a member's line right after the notice is his own",
       {{"Owner", "NOTICE"}, {"Bob", "you jerk"}},
       {"Bob"},
       {}},
      {"a line under another name after his may still be his text",
       {{"Owner", "NOTICE"}, {"Eve", "hi"}, {"Bob", "you jerk"}},
       {},
       {"Bob"}},
      {"a notice that came after a member's line is no fresh start",
       {{"Eve", "hi"}, {"Owner", "NOTICE"}, {"Bob", "you jerk"}},
       {},
       {"Bob"}},
      {"without a notice the read's first sender weighs as before",
       {{"Owner", "lol"}, {"Bob", "you jerk"}},
       {},
       {"Bob"}},
  };
  for (const AfterNoticeCase& c : cases) {
    SCOPED_TRACE(c.title);
    HandlerRig rig;
    rig.host.members = {"Owner", "Bob", "Eve"};
    for (const char* typed : {"!wxon", "!wxadd jerk", "!wxwords on", "!handle?"}) {
      rig.host.now += 1;
      rig.Say("Owner", typed);
    }
    // As the room shows it: without the font tags the client reads.
    const std::string posted = rig.host.posted.back();
    const std::string notice = posted.substr(posted.find("\xC2\xBB\xC2\xBB\xC2\xBB"));
    rig.host.now += 1;
    for (const Said& said : c.read) {
      const std::string text = std::string(said.text) == "NOTICE" ? notice : said.text;
      rig.SayInRead(said.sender, text);
    }
    std::vector<std::string> ignored;
    for (const std::string& call : rig.host.Calls()) {
      if (call.starts_with("ignore:")) ignored.push_back(call.substr(7));
    }
    EXPECT_EQ(ignored, c.ignored);
    std::vector<std::string> notCaught;
    for (const std::string& line : rig.LogLines()) {
      const std::string event = "\tnot-caught\t";
      const std::size_t at = line.find(event);
      if (at == std::string::npos) continue;
      const std::size_t name = at + event.size();
      notCaught.push_back(line.substr(name, line.find('\t', name) - name));
    }
    EXPECT_EQ(notCaught, c.notCaught);
  }
}

}  // namespace
}  // namespace vornic
