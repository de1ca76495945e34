#include "commands/random_up_to.h"

#include <chrono>
#include <limits>

namespace vornic {
namespace {

std::uint64_t ReadBound(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  std::uint64_t value = 0;
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    const std::uint64_t digit = static_cast<std::uint64_t>(text[at] - '0');
    if (value > (kMax - digit) / 10) return kMax;  // saturate huge bounds
    value = value * 10 + digit;
  }
  return value;
}

}  // namespace

RandomSource::RandomSource() {
  const auto wall = static_cast<std::uint64_t>(
      std::chrono::system_clock::now().time_since_epoch().count());
  const auto fine = static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
  const auto place = static_cast<std::uint64_t>(
      reinterpret_cast<std::uintptr_t>(this));
  std::seed_seq seeds{static_cast<std::uint32_t>(wall),
                      static_cast<std::uint32_t>(wall >> 32),
                      static_cast<std::uint32_t>(fine),
                      static_cast<std::uint32_t>(fine >> 32),
                      static_cast<std::uint32_t>(place),
                      static_cast<std::uint32_t>(place >> 32)};
  engine_.seed(seeds);
}

RandomSource::RandomSource(std::uint64_t seed) : engine_(seed) {}

std::uint64_t RandomSource::Draw(std::uint64_t upTo) {
  if (upTo <= 1) return 1;
  return std::uniform_int_distribution<std::uint64_t>(1, upTo)(engine_);
}

double RandomUpTo(RandomSource& source, std::string_view n) {
  return static_cast<double>(source.Draw(ReadBound(n)));
}

}  // namespace vornic
