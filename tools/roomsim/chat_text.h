#pragma once
// Small text rules of the chat client: how a line is shown, how the keyword
// box reads its text, and how text is kept on one line in the log files.
#include <string>
#include <string_view>

// Removes every formatting tag: from each "<" to the next ">". A "<" with no
// ">" after it is not a tag and stays.
std::string StripTags(std::string_view text);

// Removes spaces and tabs at both ends.
std::string TrimBlanks(std::string_view text);

// Writes backslash, CR and LF as "\\", "\r" and "\n" so that a text keeps to
// one line of a log file.
std::string EscapeLineBreaks(std::string_view text);

// The displayed form of a chat line: sender, ":", a tab, the text.
std::string DisplayedLine(std::string_view sender, std::string_view text);
