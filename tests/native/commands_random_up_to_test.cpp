#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "commands/random_up_to.h"

namespace vornic {
namespace {

TEST(RandomUpTo, RapidDrawsAreUniform) {
  RandomSource source;  // seeded from the clocks, as the program does
  std::array<int, 5> counts{};
  constexpr int kDraws = 10000;
  for (int i = 0; i < kDraws; ++i) {
    const double k = RandomUpTo(source, "5");
    ASSERT_EQ(k, std::floor(k));
    ASSERT_GE(k, 1.0);
    ASSERT_LE(k, 5.0);
    ++counts[static_cast<std::size_t>(k) - 1];
  }
  double chiSquare = 0;
  const double expected = kDraws / 5.0;
  for (int count : counts) {
    chiSquare += (count - expected) * (count - expected) / expected;
  }
  EXPECT_LT(chiSquare, 18.47);  // 4 degrees of freedom, p = 0.001
}

TEST(RandomUpTo, BoundsBelowTwoGiveOne) {
  RandomSource source(7);
  EXPECT_EQ(RandomUpTo(source, "1"), 1.0);
  EXPECT_EQ(RandomUpTo(source, "0"), 1.0);
  EXPECT_EQ(RandomUpTo(source, "x"), 1.0);
}

}  // namespace
}  // namespace vornic
