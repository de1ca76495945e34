#pragma once
// What vornic-password --stdin makes of its whole standard input: the
// password on one line, or a reason to store nothing. Portable, so that the
// rule is tested natively; the tool reads the bytes and converts the
// password (see SecretBytesToUtf8).
#include <cstddef>
#include <string_view>

namespace vornic {

enum class PipedPasswordProblem {
  None,
  Empty,       // nothing before the line break, or no input at all
  NotOneLine,  // a line break anywhere but at the very end (a second line,
               // an empty one included, or a lone CR)
  HasNul,      // a NUL byte, which no password typed into the box holds
               // (UTF-16 input, say)
  TooLong,     // more than the bytes allowed
};

struct PipedPassword {
  PipedPasswordProblem problem = PipedPasswordProblem::None;
  // The password's bytes, within the input (nothing is copied that would
  // need wiping); empty unless problem is None.
  std::string_view password;
};

// The input must be exactly one line: a UTF-8 byte-order mark at its start
// (PowerShell may send one) and one line break at its end (LF or CR LF) are
// not part of the password; any other CR or LF refuses the input, since
// "echo my secret" in PowerShell sends two lines, and taking the first would
// store a password nobody meant.
PipedPassword TakePipedPassword(std::string_view input, std::size_t maxBytes);

}  // namespace vornic
