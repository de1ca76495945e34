// Word-x inside lines in the handler: the owner's switch and allowed words,
// whom a find catches and what the room and the log are told, and that the
// whole-line rule is untouched while the switch is off.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "commands/wordx_in_lines.h"
#include "fakes/handler_rig.h"

namespace vornic {
namespace {

using testing::HandlerRig;

// One run of commands typed by the owner into a fresh rig. The answers are compared as a whole, so
// a missing, extra or reordered notice fails. Two tests share this type, but only the switch test
// reads stored; in the !wxadd table its empty value checks nothing.
struct SwitchCase {
  std::vector<const char*> typed;
  std::vector<std::string> answers;
  const char* stored;  // "wxwords" under the guard's key; "" for none
};

TEST(WordxInLines, TheSwitchAnswersAndIsKeptUnderTheGuardsKey) {
  // A bare !wxwords only reports the mode. Command and argument are read in any case and with
  // spare blanks, as "!WXWORDS  On " shows. Switching off stores "off" and does not remove the
  // key, while an argument that is no mode, such as yes, gets the usage text and leaves nothing
  // stored.
  const SwitchCase cases[] = {
      {{"!wxwords"}, {"Word-x catches [ whole lines only ]"}, ""},
      {{"!wxwords on", "!wxwords"},
       {"Word-x now catches [ words inside lines ]", "Word-x catches [ words inside lines ]"},
       "on"},
      {{"!WXWORDS  On ", "!wxwords off"},
       {"Word-x now catches [ words inside lines ]", "Word-x now catches [ whole lines only ]"},
       "off"},
      {{"!wxwords yes"}, {"Word-x inside lines: !wxwords on, !wxwords watch to only log what it would catch, "
        "or !wxwords off for whole lines only"},
       ""},
  };
  for (const SwitchCase& c : cases) {
    HandlerRig rig;
    for (const char* typed : c.typed) rig.Say("Owner", typed);
    EXPECT_EQ(rig.Notices(), c.answers) << c.typed.front();
    // Indexing the map yields an empty string for a key that was never written, so a stored value
    // of "" in the table covers that case. The next check uses count instead, because indexing
    // would itself create the key whose absence it has to prove.
    EXPECT_EQ(rig.guard.values["wxwords"], c.stored) << c.typed.front();
    EXPECT_EQ(rig.settings.values.count("wxwords"), 0u);
  }
  // A member's switch changes nothing and says nothing.
  HandlerRig rig;
  rig.Say("Guest", "!wxwords on");
  EXPECT_TRUE(rig.host.posted.empty());
  EXPECT_EQ(rig.state.wordxInLines, GuardMode::Off);
}

TEST(WordxInLines, TheSwitchIsReadAtStart) {
  HandlerRig first;
  first.Say("Owner", "!wxwords on");
  HandlerRig next;
  // The values have to be in place before the second handler is built. No command is typed into
  // this rig, so the mode can only reach its state from the handler's constructor reading the
  // guard's settings.
  next.guard.values = first.guard.values;
  ChatLineHandler restarted{next.state,    next.settings, next.lists, next.host, next.windows,
                            next.password, next.random,   next.log,   next.timed, next.guard};
  EXPECT_EQ(next.state.wordxInLines, GuardMode::On);
}

TEST(WordxInLines, AllowedWordsAreAddedTakenOffAndStored) {
  HandlerRig rig;
  // Six commands but five answers: !wxallow with nothing but blanks is passed over in silence.
  // Allowing assist* twice gives the same answer twice, yet the list holds it once. Taking a word
  // off ignores case, so CLASS removes class and is echoed as typed. It compares whole entries, so
  // "as" does not match assist*.
  for (const char* typed : {"!wxallow assist*", "!wxallow  class ", "!wxallow assist*",
                            "!wxunallow CLASS", "!wxunallow as", "!wxallow   "}) {
    rig.Say("Owner", typed);
  }
  EXPECT_EQ(rig.Notices(), (std::vector<std::string>{
                               "Word [ assist* ] never counts for word-x",
                               "Word [ class ] never counts for word-x",
                               "Word [ assist* ] never counts for word-x",
                               "Word [ CLASS ] counts again for word-x",
                               "Word [ as ] is not among the words that never count",
                           }));
  EXPECT_EQ(rig.state.allowedWords, StringList{"assist*"});
  EXPECT_EQ(rig.files.files[rig.paths.allow], "assist*\r\n");
  // Nothing of it touches word-x or its counter.
  EXPECT_TRUE(rig.state.wordList.empty());
  EXPECT_EQ(rig.settings.values["word"], "");
  // A member's changes nothing.
  rig.Say("Guest", "!wxunallow assist*");
  EXPECT_EQ(rig.state.allowedWords, StringList{"assist*"});
}

// The room: the owner, Bob, and Bobby whose name holds Bob's. Word-x is on
// and finds words inside lines.
HandlerRig& InsideLines(HandlerRig& rig, StringList words, StringList allowed = {}) {
  // Bobby stands before Bob, so a search from the front that accepted part of a name would reach
  // the wrong member first. The tests expect exactly ignore:Bob.
  rig.host.members = {"Bobby", "Bob", "Owner"};
  rig.state.wordList = std::move(words);
  rig.state.allowedWords = std::move(allowed);
  rig.state.wordxEnabled = true;
  rig.state.wordxInLines = GuardMode::On;
  return rig;
}

// What one line said in the InsideLines room must lead to. Both lists are compared in full, so
// empty ones require that the room hears nothing and nobody is ignored.
struct CatchCase {
  const char* title;
  const char* sender;
  const char* text;
  std::vector<std::string> notices;
  std::vector<std::string> calls;
};

TEST(WordxInLines, CatchesTheSpeakerOfALineThatHoldsAnEntry) {
  // In "you j-3-r-k!" the 3 stands for e, the dashes drop out and the last mark is only an
  // exclamation, which leaves jerk. The entry ass* would find assist, but the allowed assist*
  // spares it. The entry jerk has no star, so jerky passes.
  const CatchCase cases[] = {
      {"a disguised word inside a line", "Bob", "you j-3-r-k!", {"User [ Bob ] caught by word-x"},
       {"ignore:Bob"}},
      {"a whole-line entry still catches", "Bob", ":-P", {"User [ Bob ] caught by word-x"},
       {"ignore:Bob"}},
      {"two entries in one line: one catch", "Bob", "spammer jerk",
       {"User [ Bob ] caught by word-x"}, {"ignore:Bob"}},
      {"an allowed word is spared", "Bob", "can you assist me", {}, {}},
      {"an innocent word is spared", "Bob", "jerky is tasty", {}, {}},
      {"the owner's line is never caught", "Owner", "!wxadd jerk", {"Word [ jerk ] added to word-x list"},
       {}},
      {"the owner's chat is never caught", "Owner", "what a jerk", {}, {}},
  };
  for (const CatchCase& c : cases) {
    SCOPED_TRACE(c.title);
    HandlerRig rig;
    InsideLines(rig, {"jerk", "spam*", "ass*", ":-P"}, {"assist*"});
    rig.Say(c.sender, c.text);
    EXPECT_EQ(rig.Notices(), c.notices);
    EXPECT_EQ(rig.host.Calls(), c.calls);
  }
}

// With the switch on, the notice leaves out the offending word, unlike the whole-line notice,
// which quotes it. The log names the entry as it stands in the list, jerk, and keeps the member's
// own JERK in the line after it. The catch is logged before the ignore.
TEST(WordxInLines, LogsTheEntryAndTheLineAndRepeatsNothingIntoTheRoom) {
  HandlerRig rig;
  InsideLines(rig, {"jer\\k", "jerk"});
  rig.Say("Bob", "you\tJERK");
  EXPECT_EQ(rig.Notices(), std::vector<std::string>{"User [ Bob ] caught by word-x"});
  // The entry is escaped once more than the line, so a reader splits them
  // at the first (escaped) tab.
  EXPECT_EQ(rig.LogLines(),
            (std::vector<std::string>{
                "2024-05-01 20:15:07\tLobby\tword-catch\tBob\tjerk\\tyou\\tJERK",
                "2024-05-01 20:15:07\tLobby\tignore\tBob\tBob",
            }));
  EXPECT_EQ(rig.settings.values["word"], "");  // a catch counts nothing
}

TEST(WordxInLines, ActsOnlyWhileWordxIsOnAndTheOwnerIsKnown) {
  {
    HandlerRig rig;
    InsideLines(rig, {"jerk"}).state.wordxEnabled = false;
    rig.Say("Bob", "you jerk");
    EXPECT_TRUE(rig.host.log.empty());
  }
  {
    // No welcome window: the owner could be anyone, so nobody is caught.
    HandlerRig rig;
    InsideLines(rig, {"jerk"}).host.owner = "";
    rig.Say("Bob", "you jerk");
    EXPECT_TRUE(rig.host.log.empty());
  }
  {
    // A member whose ignore did not take effect is held, then caught.
    HandlerRig rig;
    // The first line makes the one ignore attempt, and no notice follows because it did not take
    // effect. The second line comes during the hold and makes no new attempt. Once the window can
    // open and 31 more seconds have passed, the third line tries again, and only then is the catch
    // announced.
    InsideLines(rig, {"jerk"}).host.windowNeverOpens = {"Bob"};
    rig.Say("Bob", "you jerk");
    rig.Say("Bob", "jerk again");
    EXPECT_EQ(rig.host.Calls(), std::vector<std::string>{"ignore:Bob"});
    EXPECT_TRUE(rig.Notices().empty());
    rig.host.windowNeverOpens.clear();
    rig.host.now += 31;
    rig.Say("Bob", "jerk once more");
    EXPECT_EQ(rig.host.Calls(), (std::vector<std::string>{"ignore:Bob", "ignore:Bob"}));
    EXPECT_EQ(rig.Notices(), std::vector<std::string>{"User [ Bob ] caught by word-x"});
  }
}

// Bob says the same line four times and only the list changes in between. It passes while the list
// is empty, is caught after !wxadd, passes while jerk is allowed, and passes again once the entry
// is gone. The !unx frees him before the later lines. A matcher kept from before any of these
// commands would give a different result.
TEST(WordxInLines, FollowsEveryChangeOfTheLists) {
  HandlerRig rig;
  InsideLines(rig, {});
  rig.Say("Bob", "you jerk");
  rig.Say("Owner", "!wxadd jerk");
  rig.Say("Bob", "you jerk");
  rig.Say("Owner", "!unx Bob");
  rig.Say("Owner", "!wxallow jerk");
  rig.Say("Bob", "you jerk");
  rig.Say("Owner", "!wxunallow jerk");
  rig.Say("Owner", "!wxrem jerk");
  rig.Say("Bob", "you jerk");
  EXPECT_EQ(rig.host.Calls(), (std::vector<std::string>{"ignore:Bob", "unignore:Bob"}));
}

TEST(WordxInLines, TheWholeLineRuleIsUntouchedWhileTheSwitchIsOff) {
  HandlerRig rig;
  InsideLines(rig, {"jerk"}).state.wordxInLines = GuardMode::Off;
  rig.Say("Bob", "you jerk");
  rig.Say("Bob", "jerk");
  // Only the second line is a catch, since "you jerk" as a whole is no entry. Here the notice
  // quotes the word, and the log detail holds the word alone, with no entry and line joined by an
  // escaped tab.
  EXPECT_EQ(rig.Notices(),
            std::vector<std::string>{"User [ Bob ] caught by word-x for saying ( jerk )"});
  EXPECT_EQ(rig.LogLines().front(), "2024-05-01 20:15:07\tLobby\tword-catch\tBob\tjerk");
}

// The description gives the line as typed, then its distinct readings parted by slashes, then each
// entry that finds it in the list's order. So j-3-r-k shows both j3rk and jerk, while plain hello
// has a single reading.
TEST(WordxInLines, ATryTellsHowALineReadsAndWhatCatchesIt) {
  const StringList entries = {"jerk", "spam*"}, allowed = {"assist*"};
  EXPECT_EQ(DescribeWordxTry(entries, allowed, "j-3-r-k"),
            "j-3-r-k \xE2\x86\x92 j3rk / jerk: caught by ( jerk )");
  EXPECT_EQ(DescribeWordxTry(entries, allowed, "JERK spams"),
            "JERK spams \xE2\x86\x92 jerk spams: caught by ( jerk ), ( spam* )");
  EXPECT_EQ(DescribeWordxTry(entries, allowed, "hello"),
            "hello \xE2\x86\x92 hello: nothing catches it");
}

// The warning is added only for an entry that caught the line being tried. "all of you" is caught
// by a*, so its examples follow; "you jerk" is not, so the same broad entry in the list goes
// unmentioned.
TEST(WordxInLines, ATryNamesTheInnocentWordsABroadEntryCatches) {
  const StringList entries = {"jerk", "a*"}, allowed = {};
  EXPECT_EQ(DescribeWordxTry(entries, allowed, "all of you"),
            "all of you \xE2\x86\x92 all of you: caught by ( a* ); ( a* ) would catch innocent words "
            "such as [ and ], [ as ], [ at ]");
  EXPECT_EQ(DescribeWordxTry(entries, allowed, "you jerk"),
            "you jerk \xE2\x86\x92 you jerk: caught by ( jerk )");
}

TEST(WordxInLines, WxaddWarnsAfterItsAnswerOfAWordThatWouldCatchInnocentWords) {
  // The warning is a second notice after the usual answer. It takes the allowed words into
  // account: with assassin* allowed first, ass* is illustrated by assist and assistant instead of
  // assassin.
  const SwitchCase cases[] = {
      {{"!wxadd a*"},
       {"Word [ a* ] added to word-x list",
        "Word [ a* ] would catch innocent words such as [ and ], [ as ], [ at ]"},
       ""},
      {{"!wxallow assassin*", "!wxadd ass*"},
       {"Word [ assassin* ] never counts for word-x", "Word [ ass* ] added to word-x list",
        "Word [ ass* ] would catch innocent words such as [ assume ], [ assist ], [ assistant ]"},
       ""},
      {{"!wxadd jerk", "!wxadd kill", "!wxadd f***"},
       {"Word [ jerk ] added to word-x list", "Word [ kill ] added to word-x list",
        "Word [ f*** ] added to word-x list"},
       ""},
  };
  for (const SwitchCase& c : cases) {
    HandlerRig rig;
    for (const char* typed : c.typed) rig.Say("Owner", typed);
    EXPECT_EQ(rig.Notices(), c.answers) << c.typed.back();
  }
  // Added all the same, and counted once.
  HandlerRig rig;
  rig.Say("Owner", "!wxadd *a*");
  EXPECT_EQ(rig.state.wordList, StringList{"*a*"});
  EXPECT_EQ(rig.settings.values["word"], "1");
  EXPECT_EQ(rig.files.files[rig.paths.word], "*a*\r\n");
}

// Calls BroadEntryWarning directly, with no handler or stored lists involved. An empty optional
// means that no warning is due, which is not the same as an empty text.
struct WarningCase {
  const char* entry;
  StringList allowed;
  std::optional<std::string> warning;
};

TEST(WordxInLines, AnEntryThatWouldCatchInnocentWordsIsWarnedOf) {
  // At most three examples are named. A star alone does not bring a warning: jerk* has one and
  // gets none, because no common word is caught by it.
  const WarningCase cases[] = {
      {"a*", {}, "Word [ a* ] would catch innocent words such as [ and ], [ as ], [ at ]"},
      {"*a*", {}, "Word [ *a* ] would catch innocent words such as [ and ], [ that ], [ have ]"},
      {"ass*", {"assassin*"}, "Word [ ass* ] would catch innocent words such as [ assume ], [ assist ], [ assistant ]"},
      {"*ing", {}, "Word [ *ing ] would catch innocent words such as [ amazing ], [ interesting ], [ morning ]"},
      // Its own word, a censored word, a plain word, several words: none.
      {"kill", {}, std::nullopt},
      {"f***", {}, std::nullopt},
      {"jerk", {}, std::nullopt},
      {"go away", {}, std::nullopt},
      {"jerk*", {}, std::nullopt},
  };
  for (const WarningCase& c : cases) {
    EXPECT_EQ(BroadEntryWarning(c.entry, c.allowed), c.warning) << c.entry;
  }
}

}  // namespace
}  // namespace vornic
