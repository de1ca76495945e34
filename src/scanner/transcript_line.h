#pragma once
// One chat line of the transcript, split into sender and text.
#include <optional>
#include <string>
#include <string_view>

namespace vornic {

struct TranscriptLine {
  std::string sender;
  std::string text;
  bool operator==(const TranscriptLine&) const = default;
};

// Splits a transcript line at its first ":" + tab: a screen name holds
// neither, so whatever a member writes after it cannot change the sender.
// Lines without that separator, or with nothing before it, are no chat
// lines and give nothing.
std::optional<TranscriptLine> ParseTranscriptLine(std::string_view line);

}  // namespace vornic
