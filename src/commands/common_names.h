#pragma once
// The common screen-name words that ship inside Vornic (src/commands/
// common_names.txt, compiled in): words and first names that many members'
// screen names are made of. A permi-x pattern that fits one of them is
// answered with a warning (docs/BEHAVIOUR.md, "Name patterns").
#include <string_view>
#include <vector>

namespace vornic {

// The words in the file's order; made once, on the first call.
const std::vector<std::string_view>& CommonNames();

}  // namespace vornic
