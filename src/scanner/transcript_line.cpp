#include "scanner/transcript_line.h"

namespace vornic {

std::optional<TranscriptLine> ParseTranscriptLine(std::string_view line) {
  const std::size_t separator = line.find(":\t");
  if (separator == std::string_view::npos || separator == 0) return std::nullopt;
  return TranscriptLine{std::string(line.substr(0, separator)),
                        std::string(line.substr(separator + 2))};
}

}  // namespace vornic
