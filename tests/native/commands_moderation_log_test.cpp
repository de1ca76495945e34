// What the chat-line handler writes to the moderation log: one owner command
// or catch per case, and the exact lines that follow.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "fakes/app_rig.h"
#include "fakes/handler_rig.h"

namespace vornic {
namespace {

using testing::HandlerRig;
using testing::kBobbyInRoom;
using testing::kKayInsideTheOwnersName;
using testing::kNoSetup;
using testing::TestNameOf;

// Every line of the rig's log starts with these fields.
const std::string kTimeAndRoom = "2024-05-01 20:15:07\tLobby\t";

struct LogCase {
  const char* title;
  std::string sender;
  std::string text;
  std::function<void(HandlerRig&)> setup;
  // Each line's event, name and detail, as written.
  std::vector<std::string> lines;
};

void PrintTo(const LogCase& c, std::ostream* os) { *os << c.title; }

const auto kPassword = [](const char* typed) {
  return [typed](HandlerRig& r) {
    r.password.stored = "s3cret";
    r.password.typed = typed;
  };
};

const LogCase kCases[] = {
    {"cmds", "Owner", "!CMDS", kNoSetup, {"command\tOwner\t!CMDS"}},
    {"prmsg", "Owner", "!prmsg pops in", kNoSetup, {"command\tOwner\t!prmsg pops in"}},
    {"pr", "Owner", "!pr Lounge", kNoSetup, {"command\tOwner\t!pr Lounge"}},
    {"handle query", "Owner", "!handle?", kNoSetup, {"command\tOwner\t!handle?"}},
    {"handle with its blank runs two steps", "Owner", "!handle ", kNoSetup,
     {"command\tOwner\t!handle ", "command\tOwner\t!handle "}},
    {"reserved handle taken", "Owner", "!handle Marlock", kPassword("s3cret"),
     {"command\tOwner\t!handle Marlock", "handle\tOwner\tMarlock"}},
    {"reserved handle refused", "Owner", "!handle Marlock", kPassword("wrong"),
     {"command\tOwner\t!handle Marlock"}},
    {"another handle changes nothing", "Owner", "!handle Bob", kNoSetup,
     {"command\tOwner\t!handle Bob"}},
    {"wxon", "Owner", "!wxon", kNoSetup, {"command\tOwner\t!wxon"}},
    {"wxoff", "Owner", "!wxoff", kNoSetup, {"command\tOwner\t!wxoff"}},
    {"px of a member in the room", "Owner", "!px bob", kBobbyInRoom,
     {"command\tOwner\t!px bob", "ignore\tBobby\tBobby", "list-add\tBobby\tpermi Bobby"}},
    {"px of nobody in the room", "Owner", "!px  zed", kNoSetup,
     {"command\tOwner\t!px  zed", "ignore-failed\t\t zed: no entry taken",
      "list-add\t zed\tpermi  zed"}},
    {"unpx of a member in the room", "Owner", "!unpx bob",
     [](HandlerRig& r) {
       r.host.members = {"Bobby"};
       r.state.permiList = {"Bob", "Bobby"};
     },
     {"command\tOwner\t!unpx bob", "unignore\tBobby\tBobby", "list-remove\tBobby\tpermi Bobby"}},
    {"unpx of nobody removes each entry holding the text", "Owner", "!unpx BOB",
     [](HandlerRig& r) { r.state.permiList = {"Bob", "Al", "Bobby"}; },
     {"command\tOwner\t!unpx BOB", "unignore-failed\t\tBOB: no entry taken",
      "list-remove\tBob\tpermi Bob",
      "list-remove\tBobby\tpermi Bobby"}},
    {"unpx on an empty list", "Owner", "!unpx bob", kNoSetup, {"command\tOwner\t!unpx bob"}},
    {"permi-x catch", "Bobby", "hi",
     [](HandlerRig& r) {
       r.host.members = {"Bobby"};
       r.state.permiList = {"Bobby"};
     },
     {"permi-catch\tBobby\tBobby", "ignore\tBobby\tBobby"}},
    {"permi-x catch of a member who left", "Bobby", "hi",
     [](HandlerRig& r) { r.state.permiList = {"Bobby"}; },
     {"permi-catch\tBobby\tBobby", "ignore-failed\t\tBobby: no entry taken"}},
    {"permi-x catch of a member whose window never opens", "Bobby", "hi",
     [](HandlerRig& r) {
       r.host.members = {"Bobby"};
       r.host.windowNeverOpens = {"Bobby"};
       r.state.permiList = {"Bobby"};
     },
     {"permi-catch\tBobby\tBobby", "ignore-failed\tBobby\tBobby: no member window"}},
    {"unx of a member whose box does not change", "Owner", "!unx bob",
     [](HandlerRig& r) {
       r.host.members = {"Bobby"};
       r.host.boxStuck = {"Bobby"};
     },
     {"command\tOwner\t!unx bob", "unignore-failed\tBobby\tBobby: box unchanged"}},
    {"wxadd", "Owner", "!wxadd noob", kNoSetup,
     {"command\tOwner\t!wxadd noob", "list-add\t\tword noob"}},
    {"wxrem removes each entry holding the text", "Owner", "!wxrem OO",
     [](HandlerRig& r) { r.state.wordList = {"noob", "bar", "FOO"}; },
     {"command\tOwner\t!wxrem OO", "list-remove\t\tword noob", "list-remove\t\tword FOO"}},
    {"word-x catch", "Guest", "noob",
     [](HandlerRig& r) {
       r.host.members = {"Guest"};
       r.state.wordxEnabled = true;
       r.state.wordList = {"noob"};
     },
     {"word-catch\tGuest\tnoob", "ignore\tGuest\tGuest"}},
    {"x of a fragment", "Owner", "!x bob", kBobbyInRoom,
     {"command\tOwner\t!x bob", "ignore\tBobby\tBobby"}},
    {"x of nobody", "Owner", "!x zed", kBobbyInRoom,
     {"command\tOwner\t!x zed", "ignore-failed\t\tzed: no entry taken"}},
    {"unx", "Owner", "!unx BOBBY", kBobbyInRoom,
     {"command\tOwner\t!unx BOBBY", "unignore\tBobby\tBobby"}},
    // A member inside the owner's name: his catch takes his own entry; his
    // command does not run.
    {"a caught member's x", "Kay", "!x zed",
     kKayInsideTheOwnersName, {"permi-catch\tKay\tKay", "ignore\tKay\tKay"}},
    {"a failed save", "Owner", "!wxadd noob", [](HandlerRig& r) { r.files.failWrites = true; },
     {"command\tOwner\t!wxadd noob", "list-add\t\tword noob",
      "save-failed\t\tC:\\\\windows\\\\word.txt"}},
    // A list file that could not be read is not written over: the change
    // is not saved.
    {"a save held back by an unreadable file", "Owner", "!px Al",
     [](HandlerRig& r) {
       r.files.files["C:\\windows\\permi.txt"] = "Bobby\r\n";
       r.files.held.insert("C:\\windows\\permi.txt");
       r.lists.permi.Load(r.state.permiList, nullptr);
     },
     {"command\tOwner\t!px Al", "ignore-failed\t\tAl: no entry taken", "list-add\tAl\tpermi Al",
      "save-failed\t\tC:\\\\windows\\\\permi.txt"}},
    // Text that would split a line or a field is escaped.
    {"a word with a tab and a backslash", "Owner", "!wxadd a\tb\\n", kNoSetup,
     {"command\tOwner\t!wxadd a\\tb\\\\n", "list-add\t\tword a\\tb\\\\n"}},
    {"a line with line breaks", "Owner", "!x Bo\r\nbby", kNoSetup,
     {"command\tOwner\t!x Bo\\r\\nbby", "ignore-failed\t\tBo\\r\\nbby: no entry taken"}},
    // Lines that run nothing write nothing.
    {"a member's command", "Guest", "!x bob", kBobbyInRoom, {}},
    {"a member's line", "Guest", "hello", kNoSetup, {}},
    {"the owner's chat", "Owner", "hello all", kNoSetup, {}},
    {"no welcome window: nobody is the owner", "", "!wxon",
     [](HandlerRig& r) { r.host.owner = ""; }, {}},
};

class ModerationLogTable : public ::testing::TestWithParam<LogCase> {};

TEST_P(ModerationLogTable, WritesTheLinesOfWhatWasDone) {
  const LogCase& c = GetParam();
  HandlerRig rig;
  c.setup(rig);
  rig.Say(c.sender, c.text);

  std::vector<std::string> expected;
  for (const std::string& line : c.lines) expected.push_back(kTimeAndRoom + line);
  EXPECT_EQ(rig.LogLines(), expected);
  // One file, today's, and one append per line, each ending in CR LF.
  EXPECT_LE(rig.logs.files.size(), 1u);
  EXPECT_EQ(rig.logs.appends, static_cast<int>(c.lines.size()));
  if (!c.lines.empty()) {
    const std::string& file = rig.logs.files.at("2024-05-01.log");
    EXPECT_EQ(file.substr(file.size() - 2), "\r\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Events, ModerationLogTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return TestNameOf(info.param.title); });

TEST(ModerationLog, TheRoomIsTheFrontRoomsCaptionEscaped) {
  HandlerRig rig;
  rig.roomCaption = "Town\tSquare";
  rig.Say("Owner", "!wxon");
  rig.roomCaption = "";
  rig.Say("Owner", "!wxoff");
  EXPECT_EQ(rig.LogLines(),
            (std::vector<std::string>{"2024-05-01 20:15:07\tTown\\tSquare\tcommand\tOwner\t!wxon",
                                      "2024-05-01 20:15:07\t\tcommand\tOwner\t!wxoff"}));
}

TEST(ModerationLog, EachDayHasItsFile) {
  HandlerRig rig;
  rig.now = {2024, 5, 1, 23, 59, 59};
  rig.Say("Owner", "!wxon");
  rig.now = {2024, 5, 2, 0, 0, 0};
  rig.Say("Owner", "!wxoff");
  EXPECT_EQ(rig.logs.files.at("2024-05-01.log"), "2024-05-01 23:59:59\tLobby\tcommand\tOwner\t!wxon\r\n");
  EXPECT_EQ(rig.logs.files.at("2024-05-02.log"), "2024-05-02 00:00:00\tLobby\tcommand\tOwner\t!wxoff\r\n");
}

TEST(ModerationLog, ThePasswordNeverAppears) {
  HandlerRig rig;
  rig.password.stored = "s3cret";
  rig.password.typed = "s3cret";
  rig.Say("Owner", "!handle Marlock");
  rig.password.typed = "Wr0ngPass";
  rig.Say("Owner", "!handle Marlock");
  ASSERT_EQ(rig.LogLines().size(), 3u);  // two commands, one new handle
  const std::string& file = rig.logs.files.at("2024-05-01.log");
  EXPECT_EQ(file.find("s3cret"), std::string::npos);
  EXPECT_EQ(file.find("Wr0ngPass"), std::string::npos);
}

TEST(ModerationLog, OurNoticeComingBackIsNotLogged) {
  HandlerRig rig;
  rig.Say("Owner", "!wxon");
  ASSERT_EQ(rig.host.posted.size(), 1u);
  rig.Say("Owner", EchoFilter::ShownForm(rig.host.posted[0]));
  EXPECT_EQ(rig.LogLines().size(), 1u);
}

// A line read while an ignore waits is handled, and logged, after it.
TEST(ModerationLog, ALineSaidDuringAnIgnoreIsLoggedAfterIt) {
  testing::AppRig rig;
  rig.client.members.Add("Owner");
  rig.client.members.Add("Bobby");
  rig.client.members.opensAfterPumps = 20;
  rig.Say("Owner", "!x bob");
  rig.fake.PostTask([&] { rig.Say("Owner", "!wxon"); }, 5);
  rig.Run(20);
  EXPECT_EQ(rig.logs.Lines("2024-05-01.log"), (std::vector<std::string>{
                                                  "2024-05-01 20:00:00\tLobby\tcommand\tOwner\t!x bob",
                                                  "2024-05-01 20:00:00\tLobby\tignore\tBobby\tBobby",
                                                  "2024-05-01 20:00:00\tLobby\tcommand\tOwner\t!wxon",
                                              }));
}

// The same lines with a log that cannot be written: the room, the settings,
// the lists and the files see exactly what they see with a working log, and
// each event is tried once, never again.
TEST(ModerationLog, AnUnwritableLogLeavesTheGuardAsItWas) {
  const std::vector<std::pair<std::string, std::string>> lines = {
      {"Owner", "!wxadd noob"}, {"Owner", "!wxon"},       {"Guest", "noob"},
      {"Owner", "!px bob"},     {"Bobby", "hi"},          {"Owner", "!unpx bob"},
      {"Owner", "!x Al"},       {"Owner", "!unx Al"},     {"Owner", "!handle Marlock"},
      {"Owner", "!wxrem oo"},   {"Owner", "!handle?"},
  };
  HandlerRig working;
  HandlerRig failing;
  failing.logs.failAppends = true;
  for (HandlerRig* rig : {&working, &failing}) {
    rig->host.members = {"Guest", "Bobby", "Al"};
    rig->password.stored = "pw";
    rig->password.typed = "pw";
    for (const auto& [sender, text] : lines) rig->Say(sender, text);
  }
  EXPECT_EQ(failing.host.log, working.host.log);
  EXPECT_EQ(failing.settings.values, working.settings.values);
  EXPECT_EQ(failing.state.permiList, working.state.permiList);
  EXPECT_EQ(failing.state.wordList, working.state.wordList);
  EXPECT_EQ(failing.files.files, working.files.files);
  EXPECT_TRUE(failing.logs.files.empty());
  EXPECT_EQ(failing.logs.appends, static_cast<int>(working.LogLines().size()));
  // Positive control: the guard did act, and the working log saw it all.
  EXPECT_EQ(failing.settings.Read("handle"), "Marlock");
  EXPECT_EQ(failing.Notices().back(), "Current Handle : [ Marlock ]");
  EXPECT_GE(working.LogLines().size(), 20u);
}

}  // namespace
}  // namespace vornic
