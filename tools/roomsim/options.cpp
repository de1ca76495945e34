/*
 * Turns the argument list into one Options value, going from left to right: switches set a flag,
 * the two number options are checked on the spot, and the others store the argument that follows
 * them. The first wrong argument ends the parse with a message in `error` and no options at all.
 * What is not named keeps the struct's defaults, and a repeated option overwrites its earlier
 * value.
 */
#include "options.h"

#include <cstdlib>

const char kUsage[] =
    "usage: roomsim [--owner NAME] [--room NAME] [--script FILE|-] [--transcript FILE]\n"
    "               [--messages FILE] [--ready FILE] [--history N] [--input-limit N]\n"
    "               [--exit-at-end] [--practice] [--records-above-2gib]\n";

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--exit-at-end") {
      options.exit_at_end = true;
      continue;
    }
    if (arg == "--practice") {
      options.practice = true;
      continue;
    }
    if (arg == "--records-above-2gib") {
      options.records_above_2gib = true;
      continue;
    }
    if (arg == "--history" || arg == "--input-limit") {
      // --history: a bounded history, as a real client keeps, the oldest line
      // going as each new one comes. --input-limit: the input box cuts what
      // is typed or set into it at that many characters, as a client does.
      char* end = nullptr;
      // strtoul leaves `end` at the first character it cannot use, so "12x" stops at the x and is
      // refused below. With no argument left `end` stays null, which is why the size test there
      // comes first.
      const unsigned long value = i + 1 < args.size() ? std::strtoul(args[i + 1].c_str(), &end, 10) : 0;
      if (i + 1 >= args.size() || end == args[i + 1].c_str() || *end != '\0' || value == 0) {
        error = arg + " needs a number above 0";
        return std::nullopt;
      }
      (arg == "--history" ? options.history : options.input_limit) = value;
      ++i;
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
    // The value is taken whatever it looks like: "--room --practice" names the room "--practice".
    if (i + 1 >= args.size()) {
      error = arg + " needs a value";
      return std::nullopt;
    }
    *target = args[++i];
  }
  // Both names have defaults, so only an empty argument gets here.
  if (options.owner.empty() || options.room.empty()) {
    error = "the owner and the first room need a name";
    return std::nullopt;
  }
  return options;
}
