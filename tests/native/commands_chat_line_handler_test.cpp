#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fakes/handler_rig.h"
#include "state/list_file.h"

namespace vornic {
namespace {

using testing::HandlerRig;
using testing::kBobbyInRoom;
using testing::kKayInsideTheOwnersName;
using testing::kNoSetup;
using testing::TestNameOf;

// Expected notices may end in one of these marks, standing for any tail of
// that table (each tail starts with the closing " ]").
bool NoticeMatches(const std::string& actual, const std::string& expected) {
  const std::pair<const char*, const std::array<std::string_view, 5>*>
      marks[] = {{"{permi}", &PermiCatchReplies},
                 {"{ignore}", &IgnoreReplies},
                 {"{unignore}", &UnignoreReplies}};
  for (const auto& [mark, table] : marks) {
    const std::string markText = mark;
    if (expected.size() < markText.size() ||
        expected.compare(expected.size() - markText.size(), markText.size(),
                         markText) != 0) {
      continue;
    }
    const std::string head = expected.substr(0, expected.size() - markText.size());
    for (std::string_view tail : *table) {
      if (actual == head + std::string(tail)) return true;
    }
    return false;
  }
  return actual == expected;
}

struct LineCase {
  const char* title;
  std::string sender;
  std::string text;
  std::function<void(HandlerRig&)> setup;
  std::vector<std::string> notices;
  std::vector<std::string> calls;  // host calls other than posts
  std::map<std::string, std::string> stored;  // "" = absent or empty
  std::optional<StringList> permi;
  std::optional<StringList> words;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.title; }

const auto kHandleSet = [](HandlerRig& rig) {
  rig.settings.values["handle"] = "new user";
};

const LineCase kCases[] = {
    {"cmds in capitals shows the window", "Owner", "!CMDS", kNoSetup,
     {"Showing commands"}, {}, {}, {}, {}},
    {"second cmds hides it", "Owner", "!cmds",
     [](HandlerRig& r) { r.state.commandsShown = true; },
     {"Hiding commands"}, {}, {}, {}, {}},
    {"cmds with more words does nothing", "Owner", "!cmds now", kNoSetup,
     {}, {}, {}, {}, {}},
    {"cmds from a member does nothing", "Guest", "!cmds", kNoSetup,
     {}, {}, {}, {}, {}},
    {"any line defaults the private message", "Guest", "hello", kNoSetup,
     {}, {}, {{"private", "has arrived in"}}, {}, {}},
    {"a stored private message stays", "Guest", "hello",
     [](HandlerRig& r) { r.settings.values["private"] = "pops in"; },
     {}, {}, {{"private", "pops in"}}, {}, {}},
    {"prmsg sets the message", "Owner", "!PRMSG Pops In", kNoSetup,
     {"Private Room message altered to [ Pops In ]"}, {},
     {{"private", "Pops In"}}, {}, {}},
    {"pr enters and announces", "Owner", "!pr Lounge", kHandleSet,
     {"[ new user ] has arrived in ( Lounge )"}, {"enter:Lounge", "wait:1"},
     {}, {}, {}},
    {"pr without its blank does nothing", "Owner", "!pr", kHandleSet,
     {}, {}, {}, {}, {}},
    {"pr with an empty room", "Owner", "!pr ", kHandleSet,
     {"[ new user ] has arrived in (  )"}, {"enter:", "wait:1"}, {}, {}, {}},
    {"pr from a member does nothing", "Guest", "!pr Lounge", kNoSetup,
     {}, {}, {}, {}, {}},
    {"reserved handle with the right password", "Owner", "!handle Marlock",
     [](HandlerRig& r) {
       r.password.stored = "s3cret";
       r.password.typed = "s3cret";
     },
     {"New handle [ Marlock ] set"}, {}, {{"handle", "Marlock"}}, {}, {}},
    {"reserved handle in a capitals line, wrong password", "Owner",
     "!HANDLE Marlock",
     [](HandlerRig& r) {
       r.settings.values["handle"] = "old";
       r.password.stored = "s3cret";
       r.password.typed = "S3CRET";
     },
     {"Handle was not changed, password was incorrect"}, {},
     {{"handle", "old"}}, {}, {}},
    {"no password set: refused without a box", "Owner", "!handle Marlock",
     kNoSetup, {"Handle was not changed, password was incorrect"}, {},
     {{"handle", ""}}, {}, {}},
    {"reserved handle in lower case does nothing", "Owner",
     "!handle marlock", kNoSetup, {}, {}, {{"handle", ""}}, {}, {}},
    {"handle with its blank tells the handle only", "Owner", "!handle ",
     kHandleSet, {"Current Handle : [ new user ]"}, {}, {}, {}, {}},
    {"handle? matches any one character", "Owner", "!handlex", kHandleSet,
     {"Current Handle : [ new user ]"}, {}, {}, {}, {}},
    {"handle? from a member does nothing", "Guest", "!handle?", kHandleSet,
     {}, {}, {}, {}, {}},
    {"wxon", "Owner", "!wxon", kNoSetup, {"Word-x is now [ on ]"}, {}, {}, {},
     {}},
    {"wxon twice", "Owner", "!WXON",
     [](HandlerRig& r) { r.state.wordxEnabled = true; },
     {"Word-x is already [ on ]"}, {}, {}, {}, {}},
    {"wxoff", "Owner", "!wxoff",
     [](HandlerRig& r) { r.state.wordxEnabled = true; },
     {"Word-x is now [ off ]"}, {}, {}, {}, {}},
    {"wxoff while off", "Owner", "!wxoff", kNoSetup,
     {"Word-x is already [ off ]"}, {}, {}, {}, {}},
    {"px adds the member found", "Owner", "!px bob", kBobbyInRoom,
     {"User [ Bobby ] added to permi-x"}, {"ignore:bob"},
     {{"permi", "1"}}, StringList{"Bobby"}, {}},
    {"px adds the name as typed when nobody holds it", "Owner", "!px  zed",
     [](HandlerRig& r) { r.state.permiList = {"zed"}; },
     {"User [  zed ] added to permi-x"}, {"ignore: zed"}, {{"permi", "1"}},
     StringList{"zed", " zed"}, {}},
    {"px from a member does nothing", "Guest", "!px bob", kBobbyInRoom,
     {}, {}, {{"permi", ""}}, StringList{}, {}},
    {"unpx removes every entry holding the name", "Owner", "!unpx bob",
     [](HandlerRig& r) { r.state.permiList = {"Bob", "Bobby", "Al"}; },
     {"User [ bob ] removed from permi-x list",
      "User [ bob ] removed from permi-x list"},
     {"unignore:bob"}, {}, StringList{"Al"}, {}},
    {"unpx takes the member found only", "Owner", "!unpx bob",
     [](HandlerRig& r) {
       r.host.members = {"Bobby"};
       r.state.permiList = {"Bob", "Bobby", "Al"};
     },
     {"User [ Bobby ] removed from permi-x list"}, {"unignore:bob"}, {},
     StringList{"Bob", "Al"}, {}},
    {"unpx on an empty list does nothing, not even unignore", "Owner",
     "!unpx bob", kNoSetup, {}, {}, {}, StringList{}, {}},
    {"unpx from a member does nothing", "Guest", "!unpx bob",
     [](HandlerRig& r) { r.state.permiList = {"Bob"}; }, {}, {}, {},
     StringList{"Bob"}, {}},
    {"permi-x catches the exact name", "Bobby", "hi",
     [](HandlerRig& r) { r.state.permiList = {"Al", "Bobby"}; },
     {"User [ Bobby{permi}"}, {"ignore:Bobby"}, {}, {}, {}},
    {"permi-x entry in lower case catches nobody", "Bobby", "hi",
     [](HandlerRig& r) { r.state.permiList = {"bobby"}; }, {}, {}, {}, {},
     {}},
    // Once his ignore is done, the second entry finds him ignored since the
    // line was read: one catch per ignore. Not found, he is caught twice.
    {"a name listed twice is caught once when his ignore is done", "Bobby", "hi",
     [](HandlerRig& r) {
       r.host.members = {"Bobby"};
       r.state.permiList = {"Bobby", "Bobby"};
     },
     {"User [ Bobby{permi}"}, {"ignore:Bobby"}, {}, {}, {}},
    // Not found, his catches are held a while: the second entry does not
    // walk or taunt again.
    {"a name listed twice and not found is caught once", "Bobby", "hi",
     [](HandlerRig& r) { r.state.permiList = {"Bobby", "Bobby"}; },
     {"User [ Bobby{permi}"}, {"ignore:Bobby"}, {}, {}, {}},
    {"the owner's command runs before the owner is caught", "Owner", "!wxon",
     [](HandlerRig& r) { r.state.permiList = {"Owner"}; },
     {"Word-x is now [ on ]", "User [ Owner{permi}"}, {"ignore:Owner"}, {},
     {}, {}},
    {"wxadd adds and counts", "Owner", "!wxadd Noob", kNoSetup,
     {"Word [ Noob ] added to word-x list"}, {}, {{"word", "1"}}, {},
     StringList{"Noob"}},
    {"wxadd keeps a second blank", "Owner", "!wxadd  noob", kNoSetup,
     {"Word [  noob ] added to word-x list"}, {}, {{"word", "1"}}, {},
     StringList{" noob"}},
    {"wxrem removes each entry holding the word", "Owner", "!wxrem OO",
     [](HandlerRig& r) { r.state.wordList = {"noob", "bar", "FOO"}; },
     {"Word [ OO ] removed from word-x list",
      "Word [ OO ] removed from word-x list"},
     {}, {}, {}, StringList{"bar"}},
    {"wxrem from a member does nothing", "Guest", "!wxrem a",
     [](HandlerRig& r) { r.state.wordList = {"a"}; }, {}, {}, {}, {},
     StringList{"a"}},
    {"word-x catches the exact line", "Guest", "noob",
     [](HandlerRig& r) {
       r.state.wordxEnabled = true;
       r.state.wordList = {"noob"};
     },
     {"User [ Guest ] caught by word-x for saying ( noob )"},
     {"ignore:Guest"}, {}, {}, {}},
    {"word-x ignores other cases and longer lines", "Guest", "you noob",
     [](HandlerRig& r) {
       r.state.wordxEnabled = true;
       r.state.wordList = {"noob", "Noob", "noob!"};
     },
     {}, {}, {}, {}, {}},
    {"word-x off catches nothing", "Guest", "noob",
     [](HandlerRig& r) { r.state.wordList = {"noob"}; }, {}, {}, {}, {}, {}},
    {"x ignores and counts", "Owner", "!x bob", kBobbyInRoom,
     {"User [ Bobby{ignore}"}, {"ignore:bob"}, {{"ignore", "1"}}, {}, {}},
    {"x with nobody found still counts", "Owner", "!x zed", kNoSetup,
     {"User [ zed{ignore}"}, {"ignore:zed"}, {{"ignore", "1"}}, {}, {}},
    {"unx unignores, keeps the permi-x entry", "Owner", "!unx bob",
     [](HandlerRig& r) {
       r.host.members = {"Bobby"};
       r.state.permiList = {"Bobby"};
     },
     {"User [ Bobby{unignore}"}, {"unignore:bob"}, {{"ignore", ""}},
     StringList{"Bobby"}, {}},
    {"x and unx from a member do nothing", "Guest", "!x bob", kBobbyInRoom,
     {}, {}, {{"ignore", ""}}, {}, {}},
    {"no welcome window: nobody is the owner", "", "!wxon",
     [](HandlerRig& r) { r.host.owner = ""; }, {}, {}, {}, {}, {}},
    {"owner test is exact", "owner", "!wxon", kNoSetup, {}, {}, {}, {}, {}},
    // A member whose name lies inside the owner's: the catch's walk takes
    // no entry and ends on the owner's, which it must not hand back, and the
    // owner test goes by the sender as reported in any case.
    {"a caught member's x does not run as the owner's", "Kay", "!x zed",
     kKayInsideTheOwnersName, {"User [ Kay{permi}"}, {"ignore:Kay"},
     {{"ignore", ""}}, {}, {}},
    {"a caught member's wxadd does not run as the owner's", "Kay",
     "!wxadd hush", kKayInsideTheOwnersName, {"User [ Kay{permi}"},
     {"ignore:Kay"}, {{"word", ""}}, {}, StringList{}},
    {"a caught member's wxrem does not run as the owner's", "Kay",
     "!wxrem a",
     [](HandlerRig& r) {
       kKayInsideTheOwnersName(r);
       r.state.wordList = {"a"};
     },
     {"User [ Kay{permi}"}, {"ignore:Kay"}, {}, {}, StringList{"a"}},
    // No entry taken: the name stays as it was said, in both catches'
    // notices and ignores, though Kayla's name holds it.
    // A catch takes the speaker's own entry, also when a longer name holding
    // his comes first and the owner's name holds his too; once he is
    // ignored, the word-x catch of the same line does not act again.
    {"a catch names and ignores only the member who spoke", "Kay", "spam",
     [](HandlerRig& r) {
       kKayInsideTheOwnersName(r);
       r.host.members.insert(r.host.members.begin(), "Kayla");
       r.state.wordxEnabled = true;
       r.state.wordList = {"spam"};
     },
     {"User [ Kay{permi}"}, {"ignore:Kay"}, {}, {}, {}},
    {"a word-x catch ignores only the member who spoke", "Kay", "spam",
     [](HandlerRig& r) {
       r.host.owner = "Kay Owner";
       r.host.members = {"Kayla", "KAY", "Kay Owner"};
       r.state.wordxEnabled = true;
       r.state.wordList = {"spam"};
     },
     {"User [ KAY ] caught by word-x for saying ( spam )"}, {"ignore:Kay"}, {}, {}, {}},
    // The unignore takes no entry, so "kay" stays the needle: every entry
    // holding it goes, Kay's as well as Kayla's.
    {"unpx works on the name as said when no entry is taken", "Kay Owner", "!unpx kay",
     [](HandlerRig& r) {
       kKayInsideTheOwnersName(r);
       r.host.members.push_back("Kayla");
       r.state.permiList = {"Kay", "Kayla"};
     },
     {"User [ kay ] removed from permi-x list", "User [ kay ] removed from permi-x list"},
     {"unignore:kay"}, {}, StringList{}, {}},
    {"the owner's own command still runs after a catch", "Kay Owner",
     "!x zed",
     [](HandlerRig& r) {
       kKayInsideTheOwnersName(r);
       r.state.permiList = {"Kay Owner"};
     },
     {"User [ Kay Owner{permi}", "User [ Zed Zulu{ignore}"},
     {"ignore:Kay Owner", "ignore:zed"}, {{"ignore", "1"}}, {}, {}},
};

class ChatLineHandlerTable : public ::testing::TestWithParam<LineCase> {};

TEST_P(ChatLineHandlerTable, PostsStoresAndChangesListsAsExpected) {
  const LineCase& c = GetParam();
  HandlerRig rig;
  c.setup(rig);
  const StringList permiBefore = rig.state.permiList;
  const StringList wordsBefore = rig.state.wordList;
  rig.Say(c.sender, c.text);

  const std::vector<std::string> notices = rig.Notices();
  ASSERT_EQ(notices.size(), c.notices.size()) << ::testing::PrintToString(notices);
  for (std::size_t i = 0; i < notices.size(); ++i) {
    EXPECT_TRUE(NoticeMatches(notices[i], c.notices[i]))
        << notices[i] << " vs " << c.notices[i];
  }
  EXPECT_EQ(rig.host.Calls(), c.calls);
  for (const auto& [key, value] : c.stored) {
    EXPECT_EQ(rig.settings.Read(key), value) << key;
  }
  const StringList permi = c.permi.value_or(permiBefore);
  const StringList words = c.words.value_or(wordsBefore);
  EXPECT_EQ(rig.state.permiList, permi);
  EXPECT_EQ(rig.state.wordList, words);
  // A list that changed is on file as it stands; one that did not is not written.
  if (permi != permiBefore) {
    EXPECT_EQ(rig.files.files[rig.paths.permi], FormatListFile(permi));
  } else {
    EXPECT_EQ(rig.files.files.count(rig.paths.permi), 0u);
  }
  if (words != wordsBefore) {
    EXPECT_EQ(rig.files.files[rig.paths.word], FormatListFile(words));
  } else {
    EXPECT_EQ(rig.files.files.count(rig.paths.word), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, ChatLineHandlerTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return TestNameOf(info.param.title); });

// A command that names someone or something, with nothing but blanks after
// it, changes nothing: no post, no walk, no count, no save, no log.
TEST(ChatLineHandler, ABlankArgumentChangesNothing) {
  for (const char* text : {"!px ", "!unpx ", "!x ", "!unx ", "!wxadd ", "!wxrem ", "!PX   ",
                           "!wxrem \t", "!unpx \t \t"}) {
    SCOPED_TRACE(text);
    HandlerRig rig;
    rig.host.members = {"Owner", "Bobby"};
    rig.state.permiList = {"Al", "Bobby"};
    rig.state.wordList = {"noob"};
    rig.Say("Owner", text);
    EXPECT_TRUE(rig.host.log.empty()) << ::testing::PrintToString(rig.host.log);
    EXPECT_EQ(rig.state.permiList, (StringList{"Al", "Bobby"}));
    EXPECT_EQ(rig.state.wordList, StringList{"noob"});
    EXPECT_EQ(rig.files.writes, 0);
    for (const char* key : {"permi", "word", "ignore"}) EXPECT_EQ(rig.settings.Read(key), "");
    EXPECT_TRUE(rig.LogLines().empty());
  }
  // Other commands keep their blank: "!handle " still tells the handle.
  HandlerRig rig;
  rig.settings.values["handle"] = "new user";
  rig.Say("Owner", "!handle ");
  EXPECT_EQ(rig.Notices(), std::vector<std::string>{"Current Handle : [ new user ]"});
}

// Lines handled in a room that was closed meanwhile: nothing reaches
// another room, and the log says what was dropped.
TEST(ChatLineHandler, ARoomGoneDropsItsNoticesAndIgnores) {
  HandlerRig rig;
  rig.host.members = {"Bobby"};
  rig.host.closedRooms = {rig.room};
  rig.Say("Owner", "!px bob");
  EXPECT_TRUE(rig.host.posted.empty());
  EXPECT_EQ(rig.state.permiList, StringList{"bob"});
  EXPECT_EQ(rig.LogLines(),
            (std::vector<std::string>{
                "2024-05-01 20:15:07\tLobby\tcommand\tOwner\t!px bob",
                "2024-05-01 20:15:07\tLobby\tignore-failed\t\tbob: room gone",
                "2024-05-01 20:15:07\tLobby\tlist-add\tbob\tpermi bob",
                "2024-05-01 20:15:07\tLobby\tnotice-dropped\t\troom gone: User [ bob ] added to permi-x",
            }));
}

TEST(ChatLineHandler, TheCommandsWindowListsEveryCommandOfTheTable) {
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"!caps", "Tells whether the capitals guard is on, watching or off"},
      {"!caps *", "Capitals guard: on, watch, off, or percent and letters (!caps 70 10)"},
      {"!cmds", "Shows/hides commands window"},
      {"!exit", "Exits Vornic (WHY?" "?)"},
      {"!flood", "Tells whether the flood guard is on, watching or off"},
      {"!flood *", "Flood guard: on, watch, off, or lines, seconds and minutes (!flood 6 10 10)"},
      {"!handle *", "Alters your current handle"},
      {"!handle?", "Tells chat your current handle"},
      {"!linkallow *", "Allow links to a place (!linkallow example.org)"},
      {"!links", "Tells whether the link guard is on, watching or off"},
      {"!links *", "Link guard: on, watch, off, or minutes ignored (!links 10)"},
      {"!linkunallow *", "Allow links to a place no longer"},
      {"!lookalike", "Tells whether the look-alike guard is on, watching or off"},
      {"!lookalike *",
       "Look-alike guard: on, watch or off (names that pose as yours or a trusted member's)"},
      {"!mentions", "Tells whether the mention guard is on, watching or off"},
      {"!mentions *",
       "Mention guard: on, watch, off, or how many members a line may name (!mentions 5)"},
      {"!pr *", "Go to a private room"},
      {"!prmsg *", "Alters your current Enter Private Room message"},
      {"!px *", "Permi-x someone"},
      {"!pxfor *", "Permi-x someone for a while (30m, 12h, 7d)"},
      {"!raid", "Tells whether raid mode is on, automatic or off"},
      {"!raid *",
       "Raid mode: auto starts it when many are caught at once, on, off, or its numbers "
       "(!raid 3 2 5 10)"},
      {"!repeat", "Tells whether the repeat guard is on, watching or off"},
      {"!repeat *",
       "Repeat guard: on, watch, off, or times, seconds, minutes and letters (!repeat 3 30 10 12)"},
      {"!strikes", "Tells whether strikes are on, watching or off"},
      {"!strikes *",
       "Strikes: on, watch, off, or their numbers (!strikes 6 24 24); a name tells his strikes"},
      {"!trust *", "Trust someone: no catch of the guard ignores him"},
      {"!undo", "Takes back your last change in this room (up to 10, within 10 minutes)"},
      {"!undo *", "Takes back the last change of a member (!undo NAME) or case N"},
      {"!unpx *", "Take someone off the Permi-x list"},
      {"!untrust *", "Trust someone no longer"},
      {"!unx *", "Unignore someone"},
      {"!wxadd *", "Add a word to the Word-x list"},
      {"!wxallow *", "A word that never counts for word-x"},
      {"!wxoff", "Turn off word ignore"},
      {"!wxon", "Turn on word ignore"},
      {"!wxrem *", "Remove a word from Word-x list"},
      {"!wxunallow *", "A word that counts for word-x again"},
      {"!wxwords",
       "Tells whether word-x catches whole lines only, or words inside lines, or watches them"},
      {"!wxwords *",
       "Word-x: on catches words inside lines, watch only logs them, off whole lines only"},
      {"!x *", "Ignore someone"},
  };
  std::vector<std::pair<std::string, std::string>> listed;
  for (const CommandListItem& item : ChatLineHandler::CommandList()) {
    listed.emplace_back(item.pattern, item.description);
  }
  EXPECT_EQ(listed, expected);
  // "!exit" is only listed: from the owner it runs nothing.
  HandlerRig rig;
  rig.Say("Owner", "!exit");
  EXPECT_TRUE(rig.host.log.empty());
}

TEST(ChatLineHandler, CmdsKeepsTheFlagAndTheWindowInStep) {
  HandlerRig rig;
  rig.Say("Owner", "!cmds");
  EXPECT_TRUE(rig.state.commandsShown);
  rig.Say("Owner", "!Cmds");
  EXPECT_FALSE(rig.state.commandsShown);
  EXPECT_EQ(rig.windows.calls, (std::vector<std::string>{"show", "hide"}));
}

TEST(ChatLineHandler, UnpxWritesTheFileOncePerRemovedEntry) {
  HandlerRig rig;
  rig.state.permiList = {"Bob", "Bobby", "Al"};
  rig.Say("Owner", "!unpx bob");
  EXPECT_EQ(rig.files.writes, 2);
}

TEST(ChatLineHandler, FailedSaveKeepsTheChangeInMemoryAndTellsOnlyTheBar) {
  HandlerRig rig;
  rig.files.failWrites = true;
  rig.Say("Owner", "!wxadd noob");
  EXPECT_EQ(rig.state.wordList, StringList{"noob"});
  EXPECT_EQ(rig.Notices(),
            std::vector<std::string>{"Word [ noob ] added to word-x list"});
  using Entry = testing::RecordingStorageStatus::Entry;
  EXPECT_EQ(rig.storage.reports,
            (std::vector<Entry>{
                {"word.txt", ListFileProblem::NotSaved, rig.paths.word}}));
}

TEST(ChatLineHandler, StoredWordsComeBackWholeAfterARestart) {
  HandlerRig first;
  for (const char* word : {"!wxadd go away, loser", "!wxadd \"quoted\" first",
                           "!wxadd   lead", "!wxadd loser"}) {
    first.Say("Owner", word);
  }
  HandlerRig next;
  next.files.files = first.files.files;
  next.lists.word.Load(next.state.wordList, nullptr);
  EXPECT_EQ(next.state.wordList,
            (StringList{"go away, loser", "\"quoted\" first", "  lead", "loser"}));
  next.Say("Owner", "!wxon");
  next.Say("Bob", "go away, loser");
  next.Say("Al", "\"quoted\" first");
  next.Say("Jo", "  lead");
  next.Say("Carl", "go away");
  EXPECT_EQ(next.host.Calls(),
            (std::vector<std::string>{"ignore:Bob", "ignore:Al", "ignore:Jo"}));
}

TEST(ChatLineHandler, PasswordBoxOpensOnlyForTheOwnerAndOnlyWithAPasswordSet) {
  HandlerRig rig;
  rig.Say("Owner", "!handle Marlock");
  EXPECT_EQ(rig.password.asked, 0);
  rig.password.stored = "pw";
  rig.Say("Guest", "!handle Marlock");
  EXPECT_EQ(rig.password.asked, 0);
  rig.Say("Owner", "!handle Marlock");
  EXPECT_EQ(rig.password.asked, 1);
}

// A catch whose ignore did not take effect is not repeated for that member
// for a while: one taunt and one walk for ten lines of a permi-x member not
// in the room list, one log line saying why; after the hold, caught again.
TEST(ChatLineHandler, ACatchThatCouldNotIgnoreDoesNotRepeatItselfForAWhile) {
  HandlerRig rig;
  rig.host.members = {"Owner", "Bob"};
  rig.state.permiList = {"Ghost", "Bob"};
  for (int i = 0; i < 10; ++i) rig.Say("Ghost", "boo " + std::to_string(i));
  EXPECT_EQ(rig.host.Calls(), std::vector<std::string>{"ignore:Ghost"});
  EXPECT_EQ(rig.Notices().size(), 1u);
  std::vector<std::string> events;
  for (const std::string& line : rig.LogLines()) events.push_back(line.substr(26));
  EXPECT_EQ(events, (std::vector<std::string>{
                        "permi-catch\tGhost\tGhost", "ignore-failed\t\tGhost: no entry taken",
                        "catch-held\tGhost\tno entry taken: not caught for 30 s"}));
  // Only his catches are held: another member is caught at once.
  rig.Say("Bob", "hi");
  EXPECT_EQ(rig.host.Calls(), (std::vector<std::string>{"ignore:Ghost", "ignore:Bob"}));
  rig.host.now += IgnoreMemory::kHoldSeconds;
  rig.Say("Ghost", "boo again");
  EXPECT_EQ(rig.host.Calls().back(), "ignore:Ghost");
  EXPECT_EQ(rig.Notices().size(), 3u);
}

// The owner edits permi.txt by hand while Vornic runs: the name is caught
// once the file is read again, and the next "!px" keeps it in the file.
TEST(ChatLineHandler, AHandEditOfAListTakesEffectAndIsKept) {
  HandlerRig rig;
  rig.host.members = {"Owner", "HandAdded", "Bob"};
  rig.Say("Owner", "!px Carl");
  rig.files.files[rig.paths.permi] = "Carl\r\nHandAdded\r\n";
  rig.lists.Refresh(rig.state);  // the program's timer does so every 5 s
  rig.Say("HandAdded", "hi");
  EXPECT_EQ(rig.host.Calls().back(), "ignore:HandAdded");
  rig.files.files[rig.paths.permi] = "HandAdded\r\nZed\r\n";  // and again, no refresh yet
  rig.Say("Owner", "!px Bob");
  EXPECT_EQ(rig.files.files[rig.paths.permi], "HandAdded\r\nZed\r\nBob\r\n");
  EXPECT_EQ(rig.state.permiList, (StringList{"HandAdded", "Zed", "Bob"}));
}

// A line under the owner's name that never was in his input box (a
// member's line break and the owner's name in his text, shown by the client
// as a line of its own) runs nothing: the log and the bar say so once a
// line, and the room hears nothing.
TEST(ChatLineHandler, ACommandTheOwnerNeverTypedRunsNothing) {
  const char* const injected[] = {"!wxadd pwned", "!x Bob", "!px Bob", "!prmsg owned",
                                  "!pr trap", "!handle Marlock", "!handle ", "!cmds",
                                  "!wxon", "!flood 2 10 10", "!pxfor 1d Bob", "!unpx Bob"};
  for (const char* text : injected) {
    SCOPED_TRACE(text);
    HandlerRig rig;
    rig.host.members = {"Owner", "Bob", "Eve"};
    rig.password.stored = "pw";
    rig.state.permiList = {"Bob"};
    rig.SayUntyped("Owner", text);
    EXPECT_TRUE(rig.host.log.empty()) << "nothing posted, walked or entered";
    EXPECT_EQ(rig.password.asked, 0);
    EXPECT_TRUE(rig.windows.calls.empty());
    EXPECT_EQ(rig.state.permiList, StringList{"Bob"});
    EXPECT_TRUE(rig.state.wordList.empty());
    EXPECT_TRUE(rig.settings.values.count("private") == 0 || rig.settings.Read("private") == "has arrived in");
    EXPECT_TRUE(rig.guard.values.empty());
    EXPECT_EQ(rig.LogLines(), std::vector<std::string>{"2024-05-01 20:15:07\tLobby\tcommand-unseen\tOwner\t" +
                                                       std::string(text)});
    EXPECT_EQ(rig.windows.unseen, std::vector<std::string>{text});
    EXPECT_EQ(rig.windows.warning, text) << "the bar says so";
    // Typed, the same line runs, and the bar's word on it goes.
    rig.Say("Owner", text);
    EXPECT_EQ(rig.windows.warning, "");
    EXPECT_FALSE(rig.host.log.empty() && rig.windows.calls.empty() && rig.password.asked == 0 &&
                 rig.guard.values.empty() && rig.state.wordList.empty() &&
                 rig.state.permiList == StringList{"Bob"});
  }
}

TEST(ChatLineHandler, OurNoticeComingBackTriggersNothing) {
  HandlerRig rig;
  rig.state.permiList = {"Owner"};
  rig.Say("Owner", "hello");
  ASSERT_EQ(rig.host.posted.size(), 1u);
  EXPECT_EQ(rig.host.Calls(), (std::vector<std::string>{"ignore:Owner"}));

  // The chat client shows the reply without its tags, as the owner's line.
  const std::string echo = rig.host.posted[0].substr(
      std::string_view("<font face=ArialN><font color=#000066>").size());
  ASSERT_EQ(echo.rfind("»»» User [ Owner ]", 0), 0u);
  rig.Say("Owner", echo);
  EXPECT_EQ(rig.host.posted.size(), 1u);
  EXPECT_EQ(rig.host.Calls().size(), 1u);

  // Said again, once his catches are no longer held (his own entry is never
  // taken), it is the owner's own line, and is caught.
  rig.host.now += IgnoreMemory::kHoldSeconds;
  rig.Say("Owner", echo);
  EXPECT_EQ(rig.host.posted.size(), 2u);
}

TEST(ChatLineHandler, AMemberRepeatingOurNoticeIsStillCaught) {
  HandlerRig rig;
  rig.Say("Owner", "!wxon");
  rig.state.permiList = {"Bobby"};
  rig.Say("Bobby", "»»» Word-x is now [ on ]");
  EXPECT_EQ(rig.host.Calls(), (std::vector<std::string>{"ignore:Bobby"}));
  // The real echo is still recognised afterwards.
  rig.Say("Owner", "»»» Word-x is now [ on ]");
  EXPECT_EQ(rig.host.posted.size(), 2u);
}

TEST(ChatLineHandler, WithoutAWelcomeWindowAnEchoIsStillSkipped) {
  HandlerRig rig;
  rig.host.owner = "";
  rig.state.permiList = {"Me"};
  rig.Say("Me", "hi");
  ASSERT_EQ(rig.host.posted.size(), 1u);
  const std::string echo = EchoFilter::ShownForm(rig.host.posted[0]);
  rig.Say("Me", echo);  // would be caught, and its reply too, endlessly
  EXPECT_EQ(rig.host.posted.size(), 1u);
}

// One rule for a trailing blank: Vornic's own switches followed by nothing
// but blanks run as the switch alone ("!undo " was nothing, "!flood " a
// refusal); the sixteen steps' patterns are exact and stay so ("!wxon "
// runs nothing), and the commands that name someone run nothing on a
// blank (docs/BEHAVIOUR.md, "A trailing blank").
TEST(ChatLineHandler, ATrailingBlankAloneIsTheSwitchAlone) {
  for (const char* bare : {"!flood", "!repeat", "!wxwords", "!undo", "!lookalike"}) {
    SCOPED_TRACE(bare);
    HandlerRig alone, blank;
    alone.Say("Owner", bare);
    blank.Say("Owner", std::string(bare) + "  ");
    ASSERT_EQ(alone.Notices().size(), 1u);
    EXPECT_EQ(blank.Notices(), alone.Notices());
  }
  for (const char* exact : {"!wxon ", "!wxoff ", "!cmds "}) {
    SCOPED_TRACE(exact);
    HandlerRig rig;
    rig.Say("Owner", exact);
    EXPECT_TRUE(rig.host.posted.empty());
  }
}

}  // namespace
}  // namespace vornic
