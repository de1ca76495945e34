#include "commands/common_names.h"

#include "commands/common_words.h"

namespace vornic {

extern const char kCommonNamesText[];  // made from common_names.txt at build time

const std::vector<std::string_view>& CommonNames() {
  static const std::vector<std::string_view> names = WordFileLines(kCommonNamesText);
  return names;
}

}  // namespace vornic
