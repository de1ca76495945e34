#pragma once
// The pattern test of the chat commands.
#include <string_view>

namespace vornic {

// Whether the whole of `loweredText` matches `pattern`, code point by code
// point: "*" any run (none included), "?" one character, "#" one digit 0-9,
// "[set]" one character in the set, "[!set]" one not in it (a set may hold
// ranges such as "a-z"); every other character matches only itself. A "["
// without a closing "]" stands for itself. Characters compare exactly.
// Runs in at most text length x pattern length steps, whatever the stars.
bool WildcardMatch(std::string_view loweredText, std::string_view pattern);

}  // namespace vornic
