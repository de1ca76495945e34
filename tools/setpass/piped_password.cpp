/*
 * Strips the mark and one final line break, then tests what is left; the first problem found is
 * the one reported.
 */
#include "piped_password.h"

namespace vornic {

PipedPassword TakePipedPassword(std::string_view input, std::size_t maxBytes) {
  constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
  if (input.substr(0, kUtf8Mark.size()) == kUtf8Mark) input.remove_prefix(kUtf8Mark.size());
  // CR LF is tried first: removing only the LF from "abc\r\n" would leave a CR that is refused
  // below.
  if (input.ends_with("\r\n")) {
    input.remove_suffix(2);
  } else if (input.ends_with('\n')) {
    input.remove_suffix(1);
  }
  if (input.find('\0') != std::string_view::npos) return {PipedPasswordProblem::HasNul, {}};
  if (input.find_first_of("\r\n") != std::string_view::npos) {
    return {PipedPasswordProblem::NotOneLine, {}};
  }
  if (input.empty()) return {PipedPasswordProblem::Empty, {}};
  if (input.size() > maxBytes) return {PipedPasswordProblem::TooLong, {}};
  return {PipedPasswordProblem::None, input};
}

}  // namespace vornic
