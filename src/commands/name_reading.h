#pragma once
// How screen names are read when one may pose as another, or come back
// under a new spelling (docs/BEHAVIOUR.md, "Look-alike names" and "Name
// patterns"): as word-x reads a word (word_reading.h), so that "Kay 0wner",
// "KAY  OWNER." and "Kaay Owner" read as "Kay Owner" does.
#include <string>
#include <string_view>

namespace vornic {

// A name as the AOL client compares screen names: lowered, every blank
// dropped. "kayowner" and "Kay Owner" are one screen name to the client.
std::string ClientNameKey(std::string_view name);

// A name as word-x reads it: lowered, the marks a disguise adds folded,
// invisible characters, blanks and punctuation dropped, the stand-ins read
// as their letters (0 o, 3 e, 4 a, 5 s, 7 t, @ a, $ s, ! i), i, l, 1 and |
// as one letter, and a letter in a row as once ("Kaay" is "Kay"). A name
// holds letters, so every digit among them that stands for one is read so;
// the other digits stay. Empty for a name of none of these.
std::u32string NameReading(std::string_view name);

// The same reading with the wildcards "*" and "?" kept where they stand,
// for a pattern read as word-x reads ("~Tr0ll*"): the pattern's text is
// read as a name is, the wildcards are not letters.
std::u32string NamePatternReading(std::string_view pattern);

}  // namespace vornic
