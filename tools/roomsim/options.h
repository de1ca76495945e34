#pragma once
// The simulator's command line.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct Options {
  std::string owner = "Owner";
  std::string room = "Lobby";
  std::string script;      // empty: none; "-": standard input
  std::string transcript;  // file for every transcript line
  std::string messages;    // file for messages from other programs
  std::string ready;       // file written once all windows exist
  bool exit_at_end = false;
  bool practice = false;   // the practice Vornic beside it (practice_vornic.h)
  bool records_above_2gib = false;  // room-list records where a large-address-aware client has them
  size_t history = 0;      // lines a transcript keeps; 0: all of them
  size_t input_limit = 0;  // characters an input box holds; 0: no limit
};

// Parses the arguments (UTF-8, program name left out). Nothing, with a
// message in `error`, when they are wrong.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

extern const char kUsage[];
