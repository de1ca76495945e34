#pragma once
// The common innocent words that ship inside Vornic (src/commands/
// common_words.txt, compiled in): a few thousand of English, Spanish,
// Portuguese, French, German and Italian, the most used first. Word-x
// warns of an entry that would catch one of them, and never reads one of
// them as an entry hidden in a longer run of letters (docs/BEHAVIOUR.md,
// "Word-x inside lines").
#include <string_view>
#include <vector>

namespace vornic {

// The words in the file's order; made once, on the first call.
const std::vector<std::string_view>& CommonWords();

// The words of a file of words compiled in, one a line: lines starting
// with "#" and blank lines are none.
std::vector<std::string_view> WordFileLines(std::string_view text);

}  // namespace vornic
