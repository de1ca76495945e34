#include "options.h"

const char kUsage[] =
    "usage: roomsim [--owner NAME] [--room NAME] [--script FILE|-] [--transcript FILE]\n"
    "               [--messages FILE] [--ready FILE] [--exit-at-end]\n";

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--exit-at-end") {
      options.exit_at_end = true;
      continue;
    }
    std::string* target = nullptr;
    if (arg == "--owner") target = &options.owner;
    else if (arg == "--room") target = &options.room;
    else if (arg == "--script") target = &options.script;
    else if (arg == "--transcript") target = &options.transcript;
    else if (arg == "--messages") target = &options.messages;
    else if (arg == "--ready") target = &options.ready;
    if (target == nullptr) {
      error = "unknown option " + arg;
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      error = arg + " needs a value";
      return std::nullopt;
    }
    *target = args[++i];
  }
  if (options.owner.empty() || options.room.empty()) {
    error = "the owner and the first room need a name";
    return std::nullopt;
  }
  return options;
}
