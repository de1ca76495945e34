// The repeat guard at its own defaults, on the room's ordinary talk: the
// least length of a repeat and of a paste, lines said to each newcomer,
// answers to the owner's question, and quotes; each sparing rule beside the
// raid it must still catch. The numbers came from a measured day of talk
// (docs/BEHAVIOUR.md, "The repeat guard's numbers").
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/repeat_guard.h"
#include "commands/word_matcher.h"
#include "state/text.h"
#include "fakes/handler_rig.h"

namespace vornic {
namespace {

using testing::HandlerRig;

struct Said {
  std::string sender;
  double after;  // seconds after the line before
  std::string text;
  bool own = true;  // false: a line another member's text may have made
};

struct Case {
  const char* title;
  std::vector<Said> lines;
  std::vector<std::string> caught;  // "Bob repeat", "Al paste", in order
};

// The guard on at its defaults; each line a read of its own. The catches
// made, as "name rule".
std::vector<std::string> Play(const std::vector<Said>& lines) {
  HandlerRig rig;
  rig.host.owner = "Kay";
  rig.Say("Kay", "!repeat on");
  for (const Said& said : lines) {
    rig.host.now += said.after;
    if (std::find(rig.host.members.begin(), rig.host.members.end(), said.sender) ==
        rig.host.members.end()) {
      rig.host.members.push_back(said.sender);
    }
    rig.handler.OnChatLine(ChatLine{.room = rig.room, .sender = said.sender, .text = said.text,
                                    .readAt = rig.host.now, .ownLine = said.own,
                                    .madeBy = said.own ? std::string() : "Eve"});
  }
  std::vector<std::string> caught;
  for (const std::string& line : rig.LogLines()) {
    for (const char* rule : {"repeat", "paste"}) {
      const std::string event = std::string("\t") + rule + "-catch\t";
      const std::size_t at = line.find(event);
      if (at == std::string::npos) continue;
      const std::size_t name = at + event.size();
      caught.push_back(line.substr(name, line.find('\t', name) - name) + " " + rule);
    }
  }
  return caught;
}

std::vector<Said> Thrice(const std::string& sender, const std::string& text, double apart) {
  return {{sender, 0, text}, {sender, apart, text}, {sender, apart, text}};
}

void Check(const Case* cases, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    SCOPED_TRACE(cases[i].title);
    EXPECT_EQ(Play(cases[i].lines), cases[i].caught);
  }
}

TEST(RepeatNumbers, ShortLinesOfOrdinaryTalkNeverCountAsRepeats) {
  const Case cases[] = {
      {"haha", Thrice("Al", "haha", 7), {}},
      {"lmao", Thrice("Bea", "lmao", 4), {}},
      {"lol!!", Thrice("Bea", "lol!!", 2), {}},
      {"welcome :)", Thrice("Carla", "welcome :)", 5), {}},
      {"good night all", Thrice("Al", "good night all", 5), {}},
      // The least length is in the key's letters, a letter in a row once:
      // "see you at nine" is 11 of them, one short.
      {"eleven letters", Thrice("Al", "see you at nine", 5), {}},
      // Positive controls: from 12 letters a line said again is a repeat.
      {"twelve letters", Thrice("Al", "see you at ninety", 5), {"Al repeat"}},
      {"an advert", Thrice("Spammer", "buy cheap gold now", 5), {"Spammer repeat"}},
  };
  Check(cases, std::size(cases));
}

TEST(RepeatNumbers, TheSameLineSaidToEachNewcomerIsNoRepeat) {
  const std::string greeting = "welcome to the lobby, grab a seat and say hi";
  const std::string advert = "visit aol://2719:2-2-freegold for free gold coins and prizes";
  const Case cases[] = {
      {"a greeting after each newcomer's first line",
       {{"Carla", 0, "evening all"}, {"Ivy", 5, "hi room"}, {"Carla", 2, greeting},
        {"Jo", 8, "hello hello"}, {"Carla", 2, greeting}, {"Kim", 6, "hey"},
        {"Carla", 2, greeting}},
       {}},
      // Positive control: the same three without a newcomer between.
      {"the greeting with no newcomer between",
       {{"Carla", 0, "evening all"}, {"Ivy", 5, "hi room"}, {"Carla", 2, greeting},
        {"Carla", 8, greeting}, {"Carla", 8, greeting}},
       {"Carla repeat"}},
      {"a member who spoke before is no newcomer",
       {{"Carla", 0, "evening all"}, {"Ivy", 1, "hi room"}, {"Carla", 2, greeting},
        {"Ivy", 5, "so quiet"}, {"Carla", 2, greeting}, {"Ivy", 5, "anyone?"},
        {"Carla", 2, greeting}},
       {"Carla repeat"}},
      // A newcomer whose first line is the advert itself greets nobody.
      {"a newcomer saying his advert spares no repeater",
       {{"Spammer", 0, advert}, {"Raid1", 2, advert}, {"Spammer", 2, advert},
        {"Spammer", 2, advert}},
       {"Spammer repeat"}},
  };
  Check(cases, std::size(cases));
}

TEST(RepeatNumbers, PastesCountFromTheirLongerLength) {
  // 31 and 32 letters.
  const std::string shorter = "michael jackson sang thriller in 1982 a";
  const std::string longer = "michael jackson sang thriller in 1982 ab";
  const std::string advert = "come to aol://2719:2-2-partyroom now everyone";
  ASSERT_EQ(WordMatcher::SameLineKeyOf(DecodeUtf8(LowerText(shorter))).letters, 31u);
  ASSERT_EQ(WordMatcher::SameLineKeyOf(DecodeUtf8(LowerText(longer))).letters, 32u);
  const Case cases[] = {
      {"everyone's cheer", {{"Al", 0, "happy birthday ivy!!"}, {"Bea", 1, "happy birthday ivy!!"},
                            {"Carla", 1, "happy birthday ivy!!"}, {"Dan", 1, "happy birthday ivy"}},
       {}},
      {"a 31-letter answer to a member's question",
       {{"Dan", 0, "who sang thriller?"}, {"Bea", 4, shorter}, {"Eli", 1, shorter},
        {"Kim", 1, shorter}},
       {}},
      {"a 32-letter one", {{"Dan", 0, "who sang thriller?"}, {"Bea", 4, longer},
                           {"Eli", 1, longer}, {"Kim", 1, longer}},
       {"Bea paste", "Eli paste", "Kim paste"}},
      {"a room's keyword pasted by three",
       {{"Party1", 0, advert}, {"Party2", 2, advert}, {"Party3", 2, advert}},
       {"Party1 paste", "Party2 paste", "Party3 paste"}},
  };
  Check(cases, std::size(cases));
}

TEST(RepeatNumbers, AnswersToTheOwnersQuestionAreNoPaste) {
  const std::string answer = "the hitchhikers guide to the galaxy and its sequels";
  const Case cases[] = {
      {"three give the same answer within seconds of his question",
       {{"Kay", 0, "next: what book is 42 the answer in?"}, {"Dan", 4, answer},
        {"Eli", 1.5, answer}, {"Jo", 2.5, answer}},
       {}},
      // Positive controls: the same lines without his question, after its
      // 15 s, or after a question a member's text made under his name.
      {"no question", {{"Kay", 0, "next one coming"}, {"Dan", 4, answer}, {"Eli", 1.5, answer},
                       {"Jo", 2.5, answer}},
       {"Dan paste", "Eli paste", "Jo paste"}},
      {"long after the question",
       {{"Kay", 0, "what book is 42 the answer in?"}, {"Dan", 16, answer}, {"Eli", 1, answer},
        {"Jo", 1, answer}},
       {"Dan paste", "Eli paste", "Jo paste"}},
      {"a question under his name that may be another member's text",
       {{"Kay", 0, "what book is 42 the answer in?", false}, {"Dan", 4, answer},
        {"Eli", 1.5, answer}, {"Jo", 2.5, answer}},
       {"Dan paste", "Eli paste", "Jo paste"}},
      {"a member's question is not the owner's",
       {{"Dan", 0, "what book is 42 the answer in?"}, {"Bea", 4, answer}, {"Eli", 1.5, answer},
        {"Jo", 2.5, answer}},
       {"Bea paste", "Eli paste", "Jo paste"}},
  };
  Check(cases, std::size(cases));
}

TEST(RepeatNumbers, QuotingTheAdvertToAskAboutItIsNoPaste) {
  const std::string advert = "FREE AOL HOURS!!! go to aol://2719:2-2-freehrs now, limited time";
  const Case cases[] = {
      {"quoted after his repeats",
       {{"Spammer", 0, advert}, {"Spammer", 8, advert}, {"Spammer", 8, advert},
        {"Gus", 3, "\"" + advert + "\""}, {"Fay", 2, "what is " + advert},
        {"Dan", 2, "\"" + advert + "\" ???"}},
       {"Spammer repeat"}},
      // Positive control: said as he says it, the same by three is a paste.
      {"said by three as the advert", {{"Spammer", 0, advert}, {"Gus", 3, advert},
                                       {"Dan", 2, advert}},
       {"Spammer paste", "Gus paste", "Dan paste"}},
  };
  Check(cases, std::size(cases));
}

TEST(RepeatNumbers, OldSettingsReadTheNewNumbersAsTheirDefaults) {
  MemorySettingsStore guard;
  guard.values = {{"repeat", "on"}, {"repeatTimes", "4"}, {"repeatSeconds", "20"},
                  {"repeatMinutes", "5"}};
  RepeatSettings expected{GuardMode::On, 4, 20, 5};
  EXPECT_EQ(expected.letters, 12);
  EXPECT_EQ(expected.pasteLetters, 32);
  EXPECT_EQ(ReadRepeatSettings(guard), expected);
  // Out of their bounds (4-200), or not a number: the defaults.
  for (const char* stored : {"3", "201", "twelve", "-5", ""}) {
    guard.values["repeatLetters"] = stored;
    guard.values["repeatPasteLetters"] = stored;
    EXPECT_EQ(ReadRepeatSettings(guard), expected) << stored;
  }
  guard.values["repeatLetters"] = "4";
  guard.values["repeatPasteLetters"] = "200";
  expected.letters = 4;
  expected.pasteLetters = 200;
  EXPECT_EQ(ReadRepeatSettings(guard), expected);
  // Written back whole, the paste's length too.
  MemorySettingsStore written;
  WriteRepeatSettings(written, expected);
  EXPECT_EQ(written.values["repeatLetters"], "4");
  EXPECT_EQ(written.values["repeatPasteLetters"], "200");
}

}  // namespace
}  // namespace vornic
