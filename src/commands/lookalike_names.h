#pragma once
// Look-alike names (docs/BEHAVIOUR.md, "Look-alike names"): off until the
// owner turns it on ("!lookalike on", kept as "lookalike" under
// HKCU\Software\Vornic\Guard); a member whose screen name reads as the
// owner's or a trusted member's under word-x's reading (name_reading.h:
// "Kay 0wner", "KAY  OWNER.") but is not that screen name to the AOL
// client is caught on his first line of his own: his own entry ignored for
// kLookalikeMinutes, announced "User [ Kay 0wner ] ignored: his name poses
// as Kay Owner". Its commands and its catch are the rows of
// lookalike::kSteps.
#include <string>
#include <string_view>

#include "commands/step.h"
#include "state/program_state.h"

namespace vornic {

// How long a look-alike's ignore lasts: his name does not change, so a
// line of his after the lift is caught again at once.
inline constexpr int kLookalikeMinutes = 60;

// The name of the owner's or of a trusted member's that `sender` poses as:
// one whose reading his name has while the AOL client takes them for
// different screen names. Empty when he poses as nobody, and for the owner
// (the client compares names ignoring case and blanks: "kayowner" is Kay
// Owner). A trusted member poses as nobody under his own name. A name that
// holds theirs and more is not theirs ("Kayla" is not "Kay").
std::string PosedName(std::string_view sender, std::string_view owner,
                      const StringList& trusted);

}  // namespace vornic

namespace vornic::lookalike {

// "!lookalike", "!lookalike *" and the catch, after the other guards.
extern const StepGroup kSteps;

}  // namespace vornic::lookalike
