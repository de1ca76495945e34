// vornic-password --stdin: the whole input is one password line, or nothing
// is stored.
#include <gtest/gtest.h>

#include <string>

#include "setpass/piped_password.h"

namespace vornic {
namespace {

using namespace std::string_literals;
using Problem = PipedPasswordProblem;

// Runs a table of raw inputs through TakePipedPassword and checks both the problem and the
// password that come back. One line break, LF or CR LF, may end the input and is taken off, as is
// one leading byte-order mark; in the accepted cases every other byte returns unchanged, blanks
// and bytes that are not UTF-8 included. Each refused case expects an empty password next to its
// problem.
TEST(TakePipedPassword, TakesOneLineAndRefusesAnythingElse) {
  const std::string mark = "\xEF\xBB\xBF";
  // The input is a std::string because two cases hold NULs: the s suffix keeps the whole literal,
  // where a const char* would end "ab\0c\n" after ab.
  struct Case {
    const char* title;
    std::string input;
    Problem problem;
    std::string password;
  } cases[] = {
      {"one line", "my secret\n", Problem::None, "my secret"},
      {"one line without a break", "my secret", Problem::None, "my secret"},
      {"one line ended by CR LF", "my secret\r\n", Problem::None, "my secret"},
      {"blanks are part of it", " my secret \t\n", Problem::None, " my secret \t"},
      {"a byte-order mark is not", mark + "Gr\xC3\xBC\xC3\x9F" "e\r\n", Problem::None,
       "Gr\xC3\xBC\xC3\x9F" "e"},
      {"only the first mark is", mark + mark + "x", Problem::None, mark + "x"},
      {"a mark later is", "x" + mark, Problem::None, "x" + mark},
      {"ANSI bytes", "Gr\xFC\xDF" "e\n", Problem::None, "Gr\xFC\xDF" "e"},
      {"PowerShell's echo of two words", "my\r\nsecret\r\n", Problem::NotOneLine, ""},
      {"two lines", "my\nsecret\n", Problem::NotOneLine, ""},
      {"a second line without a break", "my\nsecret", Problem::NotOneLine, ""},
      {"an empty second line", "abc\n\n", Problem::NotOneLine, ""},
      {"an empty second line after CR LF", "abc\r\n\r\n", Problem::NotOneLine, ""},
      {"an empty first line", "\nabc\n", Problem::NotOneLine, ""},
      {"a lone CR at the end", "abc\r", Problem::NotOneLine, ""},
      {"a CR inside", "a\rbc\n", Problem::NotOneLine, ""},
      {"LF CR", "abc\n\r", Problem::NotOneLine, ""},
      {"no input", "", Problem::Empty, ""},
      {"an empty line", "\n", Problem::Empty, ""},
      {"an empty line ended by CR LF", "\r\n", Problem::Empty, ""},
      {"a mark alone", mark, Problem::Empty, ""},
      {"a mark and a break", mark + "\r\n", Problem::Empty, ""},
      {"UTF-16 input", "a\0b\0\r\0\n\0"s, Problem::HasNul, ""},
      {"a NUL", "ab\0c\n"s, Problem::HasNul, ""},
      {"as long as allowed", std::string(16, 'p') + "\r\n", Problem::None, std::string(16, 'p')},
      {"one byte more", std::string(17, 'p') + "\n", Problem::TooLong, ""},
  };
  for (const Case& c : cases) {
    // The limit of 16 leaves out the line break: 16 letters with CR LF are 18 bytes and pass, 17
    // letters with LF are TooLong.
    const PipedPassword taken = TakePipedPassword(c.input, 16);
    EXPECT_EQ(taken.problem, c.problem) << c.title;
    EXPECT_EQ(taken.password, c.password) << c.title;
  }
}

}  // namespace
}  // namespace vornic
