// The sequence matcher itself: order, optional entries, the fields an entry
// leaves open, and a record that goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "message_sequences.h"

namespace vornic::testing {
namespace {

// The record the tests below match against: "hi" set in the input box, window 0x104, then Enter as
// character 13.
std::vector<WindowCall> PostedHi() {
  WindowCall text(Call::SetText, 0x104, Role::Input);
  text.text = "hi";
  return {text, {Call::SendChar, 0x104, Role::Input, 13}};
}

// A text set, then Enter: the matcher's own test walk.
Sequence SetThenEnter(const std::string& text) {
  return {{Role::Input, Call::SetText, Text{text}}, {Role::Input, Call::SendChar, 13}};
}

// Gives the match as a bool, so that a test can also expect a mismatch.
bool Matches(const std::vector<WindowCall>& actual, const Sequence& expected) {
  return ::testing::Matches(ElementsAreSequence(expected))(actual);
}

TEST(MessageSequences, AWalkMatchesItsRecordAndNoOther) {
  EXPECT_THAT(PostedHi(), ElementsAreSequence(SetThenEnter("hi")));
  EXPECT_FALSE(Matches(PostedHi(), SetThenEnter("ho")));
  // The call and the text agree here; only the role, KeywordBox instead of Input, makes the first
  // entry fail.
  EXPECT_FALSE(Matches(PostedHi(), TypeKeywordWalk("hi")));
  // Order counts, and so does every entry on either side.
  std::vector<WindowCall> swapped = PostedHi();
  std::swap(swapped[0], swapped[1]);
  EXPECT_FALSE(Matches(swapped, SetThenEnter("hi")));
  // A record that ends early leaves the SendChar entry missing. In the next check the record has
  // one call too many.
  EXPECT_FALSE(Matches({PostedHi()[0]}, SetThenEnter("hi")));
  EXPECT_FALSE(Matches(PostedHi(), {{Role::Input, Call::SetText, Text{"hi"}}}));
  EXPECT_TRUE(Matches({}, {}));
}

TEST(MessageSequences, AnEntryComparesOnlyWhatItGives) {
  EXPECT_TRUE(Matches(PostedHi(), {{Role::Input, Call::SetText}, {Role::Input, Call::SendChar}}));
  EXPECT_FALSE(Matches(PostedHi(), {{Role::Input, Call::SetText}, {Role::Input, Call::SendChar, 32}}));
  EXPECT_FALSE(Matches(PostedHi(), {{Role::Transcript, Call::SetText}, {Role::Input, Call::SendChar}}));
  // The role alone would match both times; At() adds the handle, so 0x104 passes and 0x108 fails.
  EXPECT_TRUE(Matches(PostedHi(), {Sent{Role::Input, Call::SetText}.At(0x104),
                                   {Role::Input, Call::SendChar}}));
  EXPECT_FALSE(Matches(PostedHi(), {Sent{Role::Input, Call::SetText}.At(0x108),
                                    {Role::Input, Call::SendChar}}));
}

TEST(MessageSequences, AnOptionalEntryMayBeThereOrNot) {
  const Sequence withPump = {{Role::Input, Call::SetText},
                             Sent{Role::None, Call::PumpEvents}.Optional(),
                             {Role::Input, Call::SendChar}};
  // The optional entry does not match SendChar, so it is passed over without using up a record
  // entry.
  EXPECT_TRUE(Matches(PostedHi(), withPump));
  std::vector<WindowCall> pumped = PostedHi();
  pumped.insert(pumped.begin() + 1, WindowCall(Call::PumpEvents));
  EXPECT_TRUE(Matches(pumped, withPump));
  // Optional is not "anything": a different entry there still fails.
  pumped[1] = WindowCall(Call::SleepUntilEvent);
  // The optional entry is passed over again, but then SendChar meets SleepUntilEvent and fails.
  EXPECT_FALSE(Matches(pumped, withPump));
}

TEST(MessageSequences, AFailureNamesTheEntryAndShowsTheRecord) {
  ::testing::StringMatchResultListener why;
  EXPECT_FALSE(ElementsAreSequence(SetThenEnter("ho")).MatchAndExplain(PostedHi(), why.stream()));
  // The wanted entry gives no window and so prints none; the actual one shows 0x104 in decimal,
  // 260.
  EXPECT_NE(why.str().find("entry 0, SetText Input \"ho\", is missing: got SetText Input(260) \"hi\""),
            std::string::npos)
      << why.str();
  // Matching stopped at entry 0, so this later call can only come from the dump of the whole
  // record.
  EXPECT_NE(why.str().find("SendChar Input(260) 13"), std::string::npos) << why.str();
}

}  // namespace
}  // namespace vornic::testing
