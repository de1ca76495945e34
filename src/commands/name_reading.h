#pragma once
// How screen names are read when one may pose as another, or come back
// under a new spelling (docs/BEHAVIOUR.md, "Look-alike names" and "Name
// patterns"): as word-x reads a word (word_reading.h), so that "Kay 0wner",
// "KAY  OWNER." and "Kay Owneeer" read as "Kay Owner" does.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vornic {

// A name as the AOL client compares screen names: lowered, every blank
// dropped. "kayowner" and "Kay Owner" are one screen name to the client.
std::string ClientNameKey(std::string_view name);

// One letter of a reading and how often it stands in a row: once, twice,
// or kDrawnOut for three times or more, which word-x reads as once or
// twice ("Owneeer" is "Owner", but "Ana" is not "Anna"). A run of i and l
// counts exactly (see ReadAlike).
struct NameRun {
  char32_t letter;
  std::uint8_t times;
  bool operator==(const NameRun&) const = default;
};
inline constexpr std::uint8_t kDrawnOut = 3;
using NameRuns = std::vector<NameRun>;

// A name as word-x reads it: lowered, the marks a disguise adds folded,
// invisible characters, blanks and punctuation dropped, the stand-ins read
// as their letters (0 o, 3 e, 4 a, 5 s, 7 t, @ a, $ s, ! i), and i, l, 1
// and | as one letter, as the repeat guard reads them (a name holds
// letters, so every digit among them that stands for one is read so; the
// other digits stay). Empty for a name of none of these.
NameRuns NameReading(std::string_view name);

// Whether two readings are alike: the same letters in the same runs, each
// run as often in both, or drawn out in one of them; a run of i and l
// (one letter) exactly as often.
bool ReadAlike(const NameRuns& a, const NameRuns& b);

// The same reading with the wildcards "*" and "?" kept where they stand
// (as runs of their own, once), for a pattern read as word-x reads
// ("~Tr0ll*").
NameRuns NamePatternReading(std::string_view pattern);

}  // namespace vornic
