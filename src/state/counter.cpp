#include "state/counter.h"

#include <algorithm>

namespace vornic {

std::string IncrementDecimalText(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  std::size_t end = at;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  while (at < end && text[at] == '0') ++at;  // leading zeros
  std::string digits(text.substr(at, end - at));

  // Add one from the last digit, carrying leftwards.
  std::size_t i = digits.size();
  while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
  if (i == 0) {
    digits.insert(digits.begin(), '1');
  } else {
    ++digits[i - 1];
  }
  return digits;
}

void IncrementCounter(Counter& counter, SettingsStore& settings) {
  counter.text = IncrementDecimalText(counter.text);
  settings.Write(counter.key, counter.text);
}

}  // namespace vornic
