// Fuzzes the pattern test: the input is a pattern, a NUL, then the text.
// Any pattern and text must be tested without a fault, within its step bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "commands/wildcard_match.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string_view pattern = input.substr(0, split);
  const std::string_view text =
      split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

  const bool matched = vornic::WildcardMatch(text, pattern);
  (void)matched;
  // A lone star matches any text; a text free of the pattern characters
  // matches itself.
  if (!vornic::WildcardMatch(text, "*")) std::abort();
  if (text.find_first_of("*?#[") == std::string_view::npos &&
      !vornic::WildcardMatch(text, text)) {
    std::abort();
  }
  return 0;
}
