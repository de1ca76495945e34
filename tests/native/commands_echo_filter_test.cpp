#include <gtest/gtest.h>

#include <string>

#include "commands/echo_filter.h"
#include "commands/replies.h"

namespace vornic {
namespace {

TEST(EchoFilter, ShownFormDropsTheTags) {
  EXPECT_EQ(EchoFilter::ShownForm(Notice("Unloaded")), "»»» Unloaded");
  EXPECT_EQ(EchoFilter::ShownForm("a <b>bold</b> 1 < 2"), "a bold 1 < 2");
}

TEST(EchoFilter, EachRecordedNoticeIsConsumedOnce) {
  EchoFilter filter;
  filter.Record(Notice("Hiding commands"));
  filter.Record(Notice("Hiding commands"));
  EXPECT_TRUE(filter.Consume("»»» Hiding commands"));
  EXPECT_TRUE(filter.Consume("»»» Hiding commands"));
  EXPECT_FALSE(filter.Consume("»»» Hiding commands"));
}

TEST(EchoFilter, KeepsOnlyTheNewestEchoes) {
  EchoFilter filter;
  for (std::size_t i = 0; i <= EchoFilter::kCapacity; ++i) {
    filter.Record(Notice(std::to_string(i)));
  }
  EXPECT_FALSE(filter.IsPending("»»» 0"));
  EXPECT_TRUE(filter.IsPending("»»» 1"));
}

// The client may cut what is typed at its input limit, and show "?" for a
// character its code page cannot hold: the echo is still ours.
TEST(EchoFilter, KnowsTheClientsCutAndQuestionMarkForms) {
  EchoFilter filter;
  filter.Record(Notice("User [ Łukasz ] your evil plans have been foiled again by my permi-x"));
  EXPECT_TRUE(filter.IsPending("»»» User [ ?ukasz ] your evil plans have been foiled again by my permi-x"));
  EXPECT_TRUE(filter.IsPending("»»» User [ Łukasz ] your evil"));
  EXPECT_TRUE(filter.Consume("»»» User [ ?ukasz ] your ev"));
  EXPECT_FALSE(filter.IsPending("»»» User [ ?ukasz ] your ev"));
}

}  // namespace
}  // namespace vornic
