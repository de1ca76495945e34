/*
 * Checks how log lines are escaped and put together, and how daily log files are named, aged and
 * removed. Escaping is tested in both directions: SplitTabs cuts a finished line into its fields
 * and Unescape turns each escaped one back, so the exact text that went in must come out. The
 * tests of the files pass in a fixed date as today, so their results do not depend on the clock.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fakes/memory_log_store.h"
#include "state/daily_log_files.h"
#include "state/log_line.h"

namespace vornic {
namespace {

// A reader of one escaped field, written from the rule stated in
// log_line.h; nothing when the field breaks the rule.
std::optional<std::string> Unescape(std::string_view field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\') {
      out += field[i];
      continue;
    }
    // Moves on to the character after the backslash; a backslash at the very end has none, which
    // breaks the rule.
    if (++i == field.size()) return std::nullopt;
    switch (field[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 'x': {
        // Both digits must lie inside the field. In nul\x00end the x is at 4 and the last digit at
        // 6, so i + 2 has to be below the size.
        if (i + 2 >= field.size()) return std::nullopt;
        const std::string hex(field.substr(i + 1, 2));
        // Lower-case digits are refused too, so \x1b does not pass for \x1B. Checking first also
        // keeps std::stoi from throwing on text that is no number.
        if (hex.find_first_not_of("0123456789ABCDEF") != std::string::npos) return std::nullopt;
        out += static_cast<char>(std::stoi(hex, nullptr, 16));
        // Leaves i on the second digit; the loop's own step then passes it.
        i += 2;
        break;
      }
      default: return std::nullopt;
    }
  }
  return out;
}

// Gives one field more than the line has tabs, so an empty line is one empty field. A tab inside
// an escaped field is written as \t and does not split it.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', at);
    // For the last field tab is npos, and npos - at is still more than what is left, so substr
    // takes the rest. After a final tab, at equals the size and the field is empty.
    fields.push_back(line.substr(at, tab - at));
    if (tab == std::string::npos) return fields;
    at = tab + 1;
  }
}

// Each case is checked both ways. The backslash itself must be doubled, or a typed backslash and t
// would be written the same as a real tab.
TEST(LogLine, EscapesWhatCouldSplitALineOrAField) {
  const struct {
    std::string text, written;
  } cases[] = {
      {"Bobby", "Bobby"},
      {"", ""},
      {"a\tb", "a\\tb"},
      {"one\r\ntwo\nthree\r", "one\\r\\ntwo\\nthree\\r"},
      {"back\\slash", "back\\\\slash"},
      // Written escapes stay apart from the characters they stand for.
      {"\\t", "\\\\t"},
      {"\\\t", "\\\\\\t"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"\x1b[31mred\x7f", "\\x1B[31mred\\x7F"},
      {"\x0b\x0c", "\\x0B\\x0C"},
      // UTF-8 is kept as it is: "café »" and a byte above 0x7F alone.
      {"caf\xC3\xA9 \xC2\xBB", "caf\xC3\xA9 \xC2\xBB"},
      {"\xFF", "\xFF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    EXPECT_EQ(EscapeLogField(c.text), c.written);
    EXPECT_EQ(Unescape(c.written), c.text);
  }
}

TEST(LogLine, EveryByteComesBackAndNoneBreaksTheLine) {
  std::string all;
  // The counter is an int because an unsigned char wraps from 255 to 0 and would never end the
  // loop.
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  const std::string written = EscapeLogField(all);
  // The length 4 keeps the NUL in the set of searched bytes; the bare literal would stop before
  // it.
  EXPECT_EQ(written.find_first_of(std::string("\t\r\n\0", 4)), std::string::npos);
  EXPECT_EQ(Unescape(written), all);
}

TEST(LogLine, FiveFieldsOneLine) {
  const LocalTime time{2024, 5, 1, 9, 5, 3};
  EXPECT_EQ(FormatLogLine(time, "Lobby", "ignore", "Bobby", "Bobby"),
            "2024-05-01 09:05:03\tLobby\tignore\tBobby\tBobby\r\n");
  // Empty fields keep their tabs: four tabs, so still five fields.
  EXPECT_EQ(FormatLogLine(time, "", "exit", "", ""), "2024-05-01 09:05:03\t\texit\t\t\r\n");

  const std::string line =
      FormatLogLine({2024, 12, 31, 23, 59, 59}, "Room\twith tab", "command", "Own\ner",
                    "!wxadd a\tb\r\nc\\");
  ASSERT_EQ(line.substr(line.size() - 2), "\r\n");
  // The line's own CR LF is cut off first, so a break found in the body could only have come from
  // a field.
  const std::string body = line.substr(0, line.size() - 2);
  EXPECT_EQ(body.find_first_of("\r\n"), std::string::npos);
  const std::vector<std::string> fields = SplitTabs(body);
  // An ASSERT, since the checks below index up to fields[4].
  ASSERT_EQ(fields.size(), 5u);
  EXPECT_EQ(fields[0], "2024-12-31 23:59:59");
  EXPECT_EQ(Unescape(fields[1]), "Room\twith tab");
  EXPECT_EQ(fields[2], "command");
  EXPECT_EQ(Unescape(fields[3]), "Own\ner");
  EXPECT_EQ(Unescape(fields[4]), "!wxadd a\tb\r\nc\\");
}

TEST(DailyLogFiles, NamedAfterTheLocalDate) {
  EXPECT_EQ(DailyLogFileName({2024, 5, 1, 23, 59, 59}), "2024-05-01.log");
  EXPECT_EQ(DailyLogFileName({2031, 12, 9, 0, 0, 0}), "2031-12-09.log");
}

TEST(DailyLogFiles, ExpireWhenMoreThanThirtyDaysOld) {
  const struct {
    const char* name;
    LocalTime today;
    bool expired;
  } cases[] = {
      {"2024-05-01.log", {2024, 5, 31}, false},  // 30 days: kept
      {"2024-04-30.log", {2024, 5, 31}, true},   // 31 days
      {"2024-05-31.log", {2024, 5, 31}, false},  // today
      {"2024-06-01.log", {2024, 5, 31}, false},  // after today (clock set back)
      {"2024-02-29.log", {2024, 3, 30}, false},  // leap day, 30 days before
      {"2024-02-29.log", {2024, 3, 31}, true},
      {"2023-03-01.log", {2023, 3, 31}, false},
      {"2023-02-28.log", {2023, 3, 31}, true},   // no 29th in 2023
      {"2023-12-15.log", {2024, 1, 14}, false},  // across the year
      {"2023-12-14.log", {2024, 1, 14}, true},
      {"1999-01-01.log", {2024, 1, 1}, true},
      // Not a daily log, however old it looks.
      {"2023-02-29.log", {2024, 5, 31}, false},  // no such day
      {"2023-13-01.log", {2024, 5, 31}, false},
      {"2023-00-10.log", {2024, 5, 31}, false},
      {"2023-01-00.log", {2024, 5, 31}, false},
      {"2023-1-01.log", {2024, 5, 31}, false},
      {"2023-01-01.LOG", {2024, 5, 31}, false},
      {"2023-01-01.log.bak", {2024, 5, 31}, false},
      {"x2023-01-01.log", {2024, 5, 31}, false},
      {"2023-01-01.txt", {2024, 5, 31}, false},
      {"2023_01_01.log", {2024, 5, 31}, false},
      {"notes.log", {2024, 5, 31}, false},
      {"", {2024, 5, 31}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsExpiredDailyLog(c.name, c.today), c.expired);
  }
}

TEST(DailyLogFiles, RemovingOldLogsLeavesEveryOtherFile) {
  testing::MemoryLogStore store;
  for (const char* name : {"2024-01-01.log", "2024-04-30.log", "2024-05-01.log", "2024-05-31.log",
                           "notes.txt", "2024-01-01.log.bak", "2023-02-29.log"}) {
    store.files[name] = "line\r\n";
  }
  // On 31 May the logs of 1 January and 30 April are 151 and 31 days old and go; that of 1 May is
  // 30 days old and stays.
  RemoveExpiredDailyLogs(store, {2024, 5, 31, 8, 0, 0});
  std::vector<std::string> left;
  for (const auto& [name, contents] : store.files) left.push_back(name);
  // The names are expected in sorted order, not in the order they were added above.
  EXPECT_EQ(left, (std::vector<std::string>{"2023-02-29.log", "2024-01-01.log.bak",
                                            "2024-05-01.log", "2024-05-31.log", "notes.txt"}));
}

}  // namespace
}  // namespace vornic
