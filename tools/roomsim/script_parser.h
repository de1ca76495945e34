#pragma once
// Splits one script line into its command word and arguments.
// Words are separated by spaces; a word may be put in double quotes to hold
// spaces. In arguments "\t" stands for a tab, "\r" for a carriage return,
// "\n" for a line feed and "\\" for a backslash.
#include <optional>
#include <string>
#include <string_view>

class ScriptLine {
 public:
  explicit ScriptLine(std::string_view text) : text_(text) {}

  // True for blank lines and "#" comments.
  bool IsEmptyOrComment() const;

  // The next word (unquoted and unescaped), or nothing when none is left.
  std::optional<std::string> NextWord();

  // The rest of the line after the blanks that follow the last word taken,
  // unescaped.
  std::string Rest();
  // The same for a name: one pair of surrounding double quotes is removed.
  std::string NameRest();

  // The rest split into its leading text and a last word, for commands that
  // end in a flag ("ignore NAME on"). Nothing when the rest is empty.
  std::optional<std::pair<std::string, std::string>> RestAndLastWord();

 private:
  void SkipBlanks();

  std::string_view text_;
  size_t pos_ = 0;
};

// "\t" -> tab, "\r" -> CR, "\n" -> LF, "\\" -> backslash; other backslashes
// stay as they are.
std::string Unescape(std::string_view text);

// Removes one pair of double quotes around the whole text.
std::string Unquote(std::string_view text);
