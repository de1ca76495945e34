/*
 * Checks that a counter kept as decimal text goes up by one and is stored in the same call.
 */
#include <gtest/gtest.h>

#include "fakes/memory_settings_store.h"
#include "state/counter.h"

namespace vornic {
namespace {

// Twenty nines gain a digit, beyond any 64-bit integer; text without a leading number, such as abc
// or -5, counts as 0.
TEST(IncrementDecimalText, AddsOneToAnyText) {
  struct Case {
    const char* text;
    const char* next;
  } cases[] = {
      {"0", "1"},   {"9", "10"},   {"41", "42"},  {"099", "100"},
      {"99999999999999999999", "100000000000000000000"},
      {"", "1"},    {"abc", "1"},  {"12x", "13"}, {"-5", "1"},
      {"  7", "8"}, {"000", "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(IncrementDecimalText(c.text), c.next);
}

TEST(IncrementCounter, RaisesAndStoresAtOnce) {
  MemorySettingsStore settings;
  Counter counter{"word", "9"};
  IncrementCounter(counter, settings);
  EXPECT_EQ(counter.text, "10");
  EXPECT_EQ(settings.values.at("word"), "10");
}

}  // namespace
}  // namespace vornic
