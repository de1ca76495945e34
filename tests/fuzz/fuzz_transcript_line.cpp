// Fuzzes the transcript line split: a chat line's sender never holds the
// ":" + tab separator, and sender, separator and text give back the line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "scanner/transcript_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const auto parsed = vornic::ParseTranscriptLine(line);
  const bool hasSeparator = line.find(":\t") != std::string_view::npos && line.find(":\t") > 0;
  if (parsed.has_value() != hasSeparator) std::abort();
  if (!parsed) return 0;
  if (parsed->sender.empty() || parsed->sender.find(":\t") != std::string::npos) std::abort();
  if (parsed->sender + ":\t" + parsed->text != line) std::abort();
  return 0;
}
