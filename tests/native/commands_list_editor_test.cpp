// The owner's changes made in the Lists window: the same lists, files,
// counters and log as the room's commands, the log naming the window, and
// nothing ever posted in the room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/list_editor.h"
#include "fakes/handler_rig.h"
#include "state/calendar.h"

namespace vornic {
namespace {

using testing::HandlerRig;

// The handler's rig with an editor over the same parts. Each test ends
// with the room's side: nothing posted there, ever.
struct EditorRig : HandlerRig {
  ListEditor editor{{state, settings, lists, host, log, timed, handler.Undo()}};
  std::string PermiFile() { return files.files[paths.permi]; }
  std::string WordFile() { return files.files[paths.word]; }
  std::string EndsFile() { return files.files[userFolder + "\\permi-ends.txt"]; }
  // The log's lines without their time and room.
  // A path as the log writes it: each backslash doubled.
  static std::string Escaped(const std::string& path) {
    std::string escaped;
    for (char c : path) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return escaped;
  }
  std::vector<std::string> Logged() const {
    std::vector<std::string> lines;
    for (const std::string& line : LogLines()) {
      lines.push_back(line.substr(line.find('\t', line.find('\t') + 1) + 1));
    }
    return lines;
  }
};

TEST(ListEditor, APermiXNameGoesOnTheListCountedAndLoggedWithoutWalkingTheRoom) {
  EditorRig rig;
  rig.host.members = {"Owner", "Bobby"};
  EXPECT_EQ(rig.editor.AddPermi("Bobby", 0), ListAddOutcome::Added);
  EXPECT_EQ(rig.state.permiList, StringList{"Bobby"});
  EXPECT_EQ(rig.PermiFile(), "Bobby\r\n");
  EXPECT_EQ(rig.settings.Read("permi"), "1");
  EXPECT_EQ(rig.Logged(), std::vector<std::string>{"list-add\tBobby\tpermi Bobby (Lists window)"});
  // He is caught when he next speaks, not looked for now.
  EXPECT_TRUE(rig.host.log.empty());
  rig.Say("Bobby", "hello");
  EXPECT_EQ(rig.host.Calls(), std::vector<std::string>{"ignore:Bobby"});
  EXPECT_EQ(rig.Notices().size(), 1u);  // the catch's taunt, nothing of the add
}

TEST(ListEditor, EachDurationSetsItsEndRoundedUpToAWholeMinute) {
  // The rig's clock stands at 2024-05-01 20:15:07.
  struct Case {
    std::int64_t minutes;
    const char* end;
  };
  const Case cases[] = {{60, "2024-05-01 21:16"},
                        {24 * 60, "2024-05-02 20:16"},
                        {7 * 24 * 60, "2024-05-08 20:16"},
                        {30 * 24 * 60, "2024-05-31 20:16"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minutes);
    EditorRig rig;
    EXPECT_EQ(rig.editor.AddPermi("Bobby", c.minutes), ListAddOutcome::Added);
    EXPECT_EQ(rig.PermiFile(), "Bobby\r\n");  // the list file keeps its form
    EXPECT_EQ(rig.EndsFile(), std::string("Bobby\t") + c.end + "\r\n");
    EXPECT_EQ(rig.Logged(), std::vector<std::string>{std::string("list-add\tBobby\tpermi Bobby, until ") +
                                                     c.end + " (Lists window)"});
    EXPECT_EQ(rig.settings.Read("permi"), "1");
  }
}

TEST(ListEditor, ATimedEntryEndsByItselfLikeAnyOther) {
  EditorRig rig;
  rig.host.members = {"Owner", "Bobby"};
  rig.editor.AddPermi("Bobby", 60);
  rig.now.hour += 1;
  rig.now.minute += 1;
  rig.timed.RunDue();
  EXPECT_TRUE(rig.state.permiList.empty());
  EXPECT_EQ(rig.PermiFile(), "");
  EXPECT_EQ(rig.EndsFile(), "");
  EXPECT_EQ(rig.host.Calls(), std::vector<std::string>{"unignore:Bobby"});
}

TEST(ListEditor, AnEntryAlreadyListedIsNotListedTwiceOnlyItsEndChanges) {
  EditorRig rig;
  rig.editor.AddPermi("Bobby", 0);
  EXPECT_EQ(rig.editor.AddPermi("Bobby", 0), ListAddOutcome::AlreadyThere);
  EXPECT_EQ(rig.editor.AddPermi("Bobby", 60), ListAddOutcome::EndChanged);
  EXPECT_EQ(rig.EndsFile(), "Bobby\t2024-05-01 21:16\r\n");
  EXPECT_EQ(rig.editor.AddPermi("Bobby", 0), ListAddOutcome::EndChanged);  // for good again
  EXPECT_EQ(rig.EndsFile(), "");
  // Other capitals are another name.
  EXPECT_EQ(rig.editor.AddPermi("bobby", 0), ListAddOutcome::Added);
  EXPECT_EQ(rig.state.permiList, (StringList{"Bobby", "bobby"}));
  EXPECT_EQ(rig.settings.Read("permi"), "2");  // counted once per name put on the list
  EXPECT_EQ(rig.Logged(), (std::vector<std::string>{
                              "list-add\tBobby\tpermi Bobby (Lists window)",
                              "list-add\tBobby\tpermi Bobby, until 2024-05-01 21:16 (Lists window)",
                              "list-add\tBobby\tpermi Bobby (Lists window)",
                              "list-add\tbobby\tpermi bobby (Lists window)"}));

  EXPECT_EQ(rig.editor.AddWord("noob"), ListAddOutcome::Added);
  EXPECT_EQ(rig.editor.AddWord("noob"), ListAddOutcome::AlreadyThere);
  EXPECT_EQ(rig.state.wordList, StringList{"noob"});
  EXPECT_EQ(rig.settings.Read("word"), "1");
  EXPECT_TRUE(rig.host.posted.empty());
}

TEST(ListEditor, ABlankItemChangesNothing) {
  for (const char* blank : {"", " ", "\t", "  \t "}) {
    SCOPED_TRACE(std::string("'") + blank + "'");
    EditorRig rig;
    EXPECT_EQ(rig.editor.AddPermi(blank, 0), ListAddOutcome::Blank);
    EXPECT_EQ(rig.editor.AddPermi(blank, 60), ListAddOutcome::Blank);
    EXPECT_EQ(rig.editor.AddWord(blank), ListAddOutcome::Blank);
    EXPECT_TRUE(rig.state.permiList.empty());
    EXPECT_TRUE(rig.state.wordList.empty());
    EXPECT_EQ(rig.files.writes, 0);
    EXPECT_TRUE(rig.settings.values.empty());
    EXPECT_TRUE(rig.LogLines().empty());
  }
  // Blanks around a name are part of it, as in the room's commands.
  EditorRig rig;
  EXPECT_EQ(rig.editor.AddWord(" spaced"), ListAddOutcome::Added);
  EXPECT_EQ(rig.WordFile(), "\" spaced\"\r\n");
}

TEST(ListEditor, RemovingTakesOffExactlyThatEntryAndUnignoresHimInTheRoomInFront) {
  EditorRig rig;
  rig.host.members = {"Owner", "Bobby", "Bob"};
  rig.state.permiList = {"Bobby", "Bob", "bob", "Bob"};
  const std::int64_t later = *ParseMinute("2024-06-01 12:00");
  rig.permiEnds.Set("Bob", later);
  rig.permiEnds.Set("Bobby", later);
  const std::vector<std::string> wanted{"Bob"};
  EXPECT_EQ(rig.editor.RemovePermi(wanted), 1u);
  // Every copy of "Bob", and neither "Bobby", which holds it, nor "bob".
  EXPECT_EQ(rig.state.permiList, (StringList{"Bobby", "bob"}));
  EXPECT_EQ(rig.PermiFile(), "Bobby\r\nbob\r\n");
  EXPECT_EQ(rig.EndsFile(), "Bobby\t2024-06-01 12:00\r\n");
  // Unignored in the room in front by his exact name, without a notice.
  EXPECT_EQ(rig.host.Calls(), std::vector<std::string>{"unignore:Bob"});
  EXPECT_TRUE(rig.host.posted.empty());
  EXPECT_EQ(rig.Logged(), (std::vector<std::string>{"list-remove\tBob\tpermi Bob (Lists window)",
                                                    "unignore\tBob\tBob"}));
  EXPECT_EQ(rig.settings.Read("permi"), "");  // a removal counts nothing
}

TEST(ListEditor, SeveralRemovedAtOnceAreSavedOnceAndEachUnignored) {
  EditorRig rig;
  rig.host.members = {"Owner", "Bobby", "Al"};
  rig.host.windowNeverOpens = {"Al"};
  rig.state.permiList = {"Bobby", "Al", "Zed", "Carl"};
  const int writesBefore = rig.files.writes;
  // Zed is not in the room, and Gone left the list meanwhile (it ended).
  const std::vector<std::string> wanted{"Bobby", "Al", "Zed", "Gone", "Bobby"};
  EXPECT_EQ(rig.editor.RemovePermi(wanted), 3u);
  EXPECT_EQ(rig.state.permiList, StringList{"Carl"});
  EXPECT_EQ(rig.PermiFile(), "Carl\r\n");
  EXPECT_EQ(rig.files.writes - writesBefore, 1);
  EXPECT_EQ(rig.host.Calls(),
            (std::vector<std::string>{"unignore:Bobby", "unignore:Al", "unignore:Zed"}));
  // The list's changes first, then what came of each unignore; nobody in
  // the room of Zed's name: nothing to lift, nothing logged.
  EXPECT_EQ(rig.Logged(), (std::vector<std::string>{
                              "list-remove\tBobby\tpermi Bobby (Lists window)",
                              "list-remove\tAl\tpermi Al (Lists window)",
                              "list-remove\tZed\tpermi Zed (Lists window)",
                              "unignore\tBobby\tBobby",
                              "unignore-failed\tAl\tAl: no member window"}));
  EXPECT_TRUE(rig.host.posted.empty());
}

TEST(ListEditor, RemovingNothingListedChangesNothing) {
  EditorRig rig;
  rig.state.permiList = {"Bobby"};
  rig.state.wordList = {"noobs"};
  const std::vector<std::string> permi{"Bob", "bobby"}, words{"noob", "NOOBS"};
  EXPECT_EQ(rig.editor.RemovePermi(permi), 0u);
  EXPECT_EQ(rig.editor.RemoveWords(words), 0u);
  EXPECT_EQ(rig.files.writes, 0);
  EXPECT_TRUE(rig.host.log.empty());
  EXPECT_TRUE(rig.LogLines().empty());
}

TEST(ListEditor, WordsComeAndGoExactlyAsGiven) {
  EditorRig rig;
  EXPECT_EQ(rig.editor.AddWord("noob"), ListAddOutcome::Added);
  EXPECT_EQ(rig.editor.AddWord("go away, loser"), ListAddOutcome::Added);
  EXPECT_EQ(rig.editor.AddWord("noobs"), ListAddOutcome::Added);
  EXPECT_EQ(rig.settings.Read("word"), "3");
  EXPECT_EQ(rig.WordFile(), "noob\r\n\"go away, loser\"\r\nnoobs\r\n");
  const std::vector<std::string> gone{"noob", "go away, loser"};
  EXPECT_EQ(rig.editor.RemoveWords(gone), 2u);
  EXPECT_EQ(rig.state.wordList, StringList{"noobs"});
  EXPECT_EQ(rig.WordFile(), "noobs\r\n");
  EXPECT_EQ(rig.Logged(), (std::vector<std::string>{
                              "list-add\t\tword noob (Lists window)",
                              "list-add\t\tword go away, loser (Lists window)",
                              "list-add\t\tword noobs (Lists window)",
                              "list-remove\t\tword noob (Lists window)",
                              "list-remove\t\tword go away, loser (Lists window)"}));
  EXPECT_TRUE(rig.host.log.empty());  // words never walk the room
  EXPECT_TRUE(rig.host.posted.empty());
}

TEST(ListEditor, WordsThatNeverCountComeAndGoWithoutACounter) {
  EditorRig rig;
  EXPECT_EQ(rig.editor.AddAllowed("assist*"), ListAddOutcome::Added);
  EXPECT_EQ(rig.editor.AddAllowed("assist*"), ListAddOutcome::AlreadyThere);
  EXPECT_EQ(rig.editor.AddAllowed("class"), ListAddOutcome::Added);
  EXPECT_EQ(rig.editor.AddAllowed("  "), ListAddOutcome::Blank);
  EXPECT_EQ(rig.editor.AddAllowed(" class  "), ListAddOutcome::AlreadyThere);  // as "!wxallow"
  EXPECT_EQ(rig.files.files[rig.paths.allow], "assist*\r\nclass\r\n");
  const std::vector<std::string> gone{"assist*", "CLASS"};
  EXPECT_EQ(rig.editor.RemoveAllowed(gone), 1u);
  EXPECT_EQ(rig.state.allowedWords, StringList{"class"});
  EXPECT_EQ(rig.files.files[rig.paths.allow], "class\r\n");
  EXPECT_TRUE(rig.settings.values.empty());
  EXPECT_TRUE(rig.state.wordList.empty());
  EXPECT_EQ(rig.Logged(), (std::vector<std::string>{
                              "list-add\t\tallow assist* (Lists window)",
                              "list-add\t\tallow class (Lists window)",
                              "list-remove\t\tallow assist* (Lists window)"}));
  EXPECT_TRUE(rig.host.log.empty());
}

TEST(ListEditor, TrustedMembersComeAndGoNamedInTheLog) {
  EditorRig rig;
  EXPECT_EQ(rig.editor.AddTrusted("Al"), ListAddOutcome::Added);
  EXPECT_EQ(rig.editor.AddTrusted("Al"), ListAddOutcome::AlreadyThere);
  // As "!trust" has it: outer blanks go, and a screen name compares
  // ignoring case and blanks, so "  AL " is Al again.
  EXPECT_EQ(rig.editor.AddTrusted("  AL "), ListAddOutcome::AlreadyThere);
  EXPECT_EQ(rig.files.files[rig.paths.trusted], "Al\r\n");
  const std::vector<std::string> gone{"Al"};
  EXPECT_EQ(rig.editor.RemoveTrusted(gone), 1u);
  EXPECT_EQ(rig.files.files[rig.paths.trusted], "");
  EXPECT_EQ(rig.Logged(), (std::vector<std::string>{"list-add\tAl\ttrust Al (Lists window)",
                                                    "list-remove\tAl\ttrust Al (Lists window)"}));
  EXPECT_TRUE(rig.settings.values.empty());
  EXPECT_TRUE(rig.host.log.empty());
}

TEST(ListEditor, AFailedSaveIsLoggedAndTheChangeKept) {
  EditorRig rig;
  rig.files.failWrites = true;
  rig.editor.AddWord("noob");
  rig.editor.AddPermi("Bobby", 0);
  EXPECT_EQ(rig.state.wordList, StringList{"noob"});
  EXPECT_EQ(rig.state.permiList, StringList{"Bobby"});
  EXPECT_FALSE(rig.lists.word.StoredWhole());
  EXPECT_EQ(rig.Logged(), (std::vector<std::string>{
                              "list-add\t\tword noob (Lists window)",
                              "save-failed\t\t" + rig.Escaped(rig.lists.word.Path()),
                              "list-add\tBobby\tpermi Bobby (Lists window)",
                              "save-failed\t\t" + rig.Escaped(rig.lists.permi.Path())}));
}

}  // namespace
}  // namespace vornic
