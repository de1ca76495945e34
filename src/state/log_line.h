#pragma once
// One line of the moderation log: the local time, the room, the event, the
// screen name and the detail, separated by tabs and ended by CR LF:
//   2024-05-01 20:15:07<TAB>Lobby<TAB>ignore<TAB>Bobby<TAB>Bobby<CR><LF>
// and, for an action on a member, its case number in a sixth field:
//   2024-05-01 20:15:07<TAB>Lobby<TAB>ignore<TAB>Bobby<TAB>Bobby<TAB>#41<CR><LF>
#include <cstdint>
#include <string>
#include <string_view>

#include "state/calendar.h"

namespace vornic {

// The field as written, so that no text can split a line or a field and a
// reader can always get the text back: a backslash becomes "\\", a tab
// "\t", a line feed "\n", a carriage return "\r", any other control
// character (below 0x20, and 0x7F) "\x" and two upper-case hex digits;
// every other byte, UTF-8 included, is written as it is.
std::string EscapeLogField(std::string_view text);
// The text EscapeLogField wrote; an escape it never writes stays as it
// stands.
std::string UnescapeLogField(std::string_view text);

// "YYYY-MM-DD HH:MM:SS".
std::string FormatLogTime(const LocalTime& time);

// The whole line, CR LF included, every field escaped.
std::string FormatLogLine(const LocalTime& time, std::string_view room,
                          std::string_view event, std::string_view name,
                          std::string_view detail);
// The same with the case number in a sixth field, "#41", when `caseNumber`
// is above 0 (commands/moderation_log.h).
std::string FormatLogLine(const LocalTime& time, std::string_view room,
                          std::string_view event, std::string_view name,
                          std::string_view detail, std::int64_t caseNumber);

}  // namespace vornic
