#include "state/log_line.h"

#include <cstdio>

namespace vornic {

std::string EscapeLogField(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          out += "\\x";
          out += kHex[byte >> 4];
          out += kHex[byte & 0x0F];
        } else {
          out += c;
        }
    }
  }
  return out;
}

std::string FormatLogTime(const LocalTime& time) {
  char text[80];  // room for any int values
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month,
                time.day, time.hour, time.minute, time.second);
  return text;
}

std::string FormatLogLine(const LocalTime& time, std::string_view room,
                          std::string_view event, std::string_view name,
                          std::string_view detail) {
  std::string line = FormatLogTime(time);
  for (std::string_view field : {room, event, name, detail}) {
    line += '\t';
    line += EscapeLogField(field);
  }
  line += "\r\n";
  return line;
}

std::string FormatLogLine(const LocalTime& time, std::string_view room,
                          std::string_view event, std::string_view name,
                          std::string_view detail, std::int64_t caseNumber) {
  std::string line = FormatLogLine(time, room, event, name, detail);
  if (caseNumber > 0) line.insert(line.size() - 2, "\t#" + std::to_string(caseNumber));
  return line;
}

std::string UnescapeLogField(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[i + 1];
    const auto hex = [](char c) {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    if (next == '\\' || next == 't' || next == 'n' || next == 'r') {
      out += next == '\\' ? '\\' : next == 't' ? '\t' : next == 'n' ? '\n' : '\r';
      ++i;
    } else if (next == 'x' && i + 3 < text.size() && hex(text[i + 2]) >= 0 &&
               hex(text[i + 3]) >= 0) {
      out += static_cast<char>(hex(text[i + 2]) * 16 + hex(text[i + 3]));
      i += 3;
    } else {
      out += '\\';
    }
  }
  return out;
}


}  // namespace vornic
