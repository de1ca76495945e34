#pragma once
// The random draw of the catch and ignore replies.
#include <cstdint>
#include <random>
#include <string_view>

namespace vornic {

// A uniform generator seeded once, when it is made: from the wall clock
// mixed with the high-resolution counter and the object's address, so two
// quick starts still differ. It is never re-seeded, so rapid draws stay
// independent.
class RandomSource {
 public:
  RandomSource();
  explicit RandomSource(std::uint64_t seed);
  // A whole number from 1 to `upTo`, each equally likely (upTo >= 1).
  std::uint64_t Draw(std::uint64_t upTo);

 private:
  std::mt19937_64 engine_;
};

// A whole number from 1 to n, held as a floating-point value; n is decimal
// text (leading blanks skipped, read up to its first non-digit). A bound
// below 1 gives 1.
double RandomUpTo(RandomSource& source, std::string_view n);

}  // namespace vornic
