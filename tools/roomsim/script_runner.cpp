#include "script_runner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "chat_text.h"
#include "message_pump.h"
#include "sim_log.h"

namespace {

int64_t DeadlineAfter(double seconds) { return ElapsedMs() + static_cast<int64_t>(std::llround(seconds * 1000.0)); }

}  // namespace

bool ScriptRunner::Run(ScriptSource& source) {
  std::string text;
  while (source.NextLine(text)) {
    ++line_number_;
    ScriptLine line(text);
    if (line.IsEmptyOrComment()) continue;
    command_text_ = TrimBlanks(text);
    const std::optional<std::string> verb = line.NextWord();
    Execute(*verb, line);
    if (!PumpPending()) break;
  }
  return !QuitRequested();
}

void ScriptRunner::CheckFailed(const std::string& what) { Failure("CHECK FAILED", what); }

void ScriptRunner::ScriptError(const std::string& what) { Failure("SCRIPT ERROR", what); }

// Counted, and shown both in the output and on standard error.
void ScriptRunner::Failure(const char* kind, const std::string& what) {
  ++failures_;
  const std::string message = std::string(kind) + ": line " + std::to_string(line_number_) + ": " +
                              command_text_ + ": " + what;
  PrintLine(message);
  std::fputs((message + "\n").c_str(), stderr);
  std::fflush(stderr);
}

bool ScriptRunner::ReadSeconds(ScriptLine& line, double& seconds) {
  const std::optional<std::string> word = line.NextWord();
  if (!word) return false;
  char* end = nullptr;
  seconds = std::strtod(word->c_str(), &end);
  return end != word->c_str() && *end == '\0' && std::isfinite(seconds) && seconds >= 0;
}

bool ScriptRunner::ReadCount(ScriptLine& line, unsigned long& count) {
  const std::optional<std::string> word = line.NextWord();
  if (!word || word->empty() || word->find_first_not_of("0123456789") != std::string::npos) return false;
  count = std::strtoul(word->c_str(), nullptr, 10);
  return true;
}

bool ScriptRunner::ReadYesNo(const std::string& word, const char* yes, const char* no, bool& value) {
  if (word == yes) value = true;
  else if (word == no) value = false;
  else return false;
  return true;
}

template <typename Test>
bool ScriptRunner::AwaitLine(double seconds, Test test) {
  const TranscriptHistory& history = simulator_.history();
  size_t checked = expect_cursor_;
  size_t found = 0;
  bool matched = false;
  PumpUntil(
      [&] {
        for (; !matched && checked < history.size(); ++checked) {
          if (test(history.at(checked))) {
            matched = true;
            found = checked;
          }
        }
        return matched;
      },
      DeadlineAfter(seconds));
  if (matched) expect_cursor_ = found + 1;
  return matched;
}

void ScriptRunner::Expect(ScriptLine& line) {
  double seconds;
  if (!ReadSeconds(line, seconds)) return ScriptError("expected: expect SECONDS TEXT");
  const std::string wanted = line.Rest();
  const bool seen = AwaitLine(seconds, [&](const TranscriptLine& shown) {
    return DisplayedLine(shown.sender, shown.text).find(wanted) != std::string::npos;
  });
  if (!seen) CheckFailed("no new line containing the text within the time");
}

void ScriptRunner::ExpectExact(ScriptLine& line) {
  double seconds;
  if (!ReadSeconds(line, seconds)) return ScriptError("expected: expect-exact SECONDS SENDER<TAB>TEXT");
  const std::string wanted = line.Rest();
  const size_t tab = wanted.find('\t');
  if (tab == std::string::npos) return ScriptError("no tab between sender and text");
  std::string sender = wanted.substr(0, tab);
  // "Sender:<TAB>text", as the line is shown, is taken too.
  if (!sender.empty() && sender.back() == ':') sender.pop_back();
  const std::string text = wanted.substr(tab + 1);
  const bool seen = AwaitLine(seconds, [&](const TranscriptLine& shown) {
    return shown.sender == sender && shown.text == text;
  });
  if (!seen) CheckFailed("no new line equal to it within the time");
}

void ScriptRunner::ExpectNone(ScriptLine& line) {
  double seconds;
  if (!ReadSeconds(line, seconds)) return ScriptError("expected: expect-none SECONDS TEXT");
  const std::string unwanted = line.Rest();
  const TranscriptHistory& history = simulator_.history();
  size_t checked = expect_cursor_;
  bool appeared = false;
  PumpUntil(
      [&] {
        for (; !appeared && checked < history.size(); ++checked) {
          appeared = DisplayedLine(history.at(checked).sender, history.at(checked).text).find(unwanted) !=
                     std::string::npos;
        }
        return appeared;
      },
      DeadlineAfter(seconds));
  if (appeared) CheckFailed("a new line contains the text");
}

void ScriptRunner::Execute(const std::string& verb, ScriptLine& line) {
  const auto must = [this](bool done) {
    if (!done) ScriptError("could not be done (see the note above)");
  };
  double seconds = 0;
  unsigned long count = 0;

  if (verb == "join" || verb == "leave" || verb == "room" || verb == "close-room") {
    const std::string name = line.NameRest();
    if (name.empty()) return ScriptError("a name is needed");
    if (verb == "join") return must(simulator_.Join(name));
    if (verb == "leave") return must(simulator_.Leave(name));
    if (verb == "room") return must(simulator_.OpenRoom(name) != nullptr);
    return must(simulator_.CloseRoom(name));
  }
  if (verb == "say") {
    const std::optional<std::string> name = line.NextWord();
    if (!name || name->empty()) return ScriptError("expected: say NAME TEXT");
    return must(simulator_.Say(*name, line.Rest()));
  }
  if (verb == "type") return must(simulator_.OwnerTypes(line.Rest()));
  // A carriage return ("\r") in the text is the Enter key.
  if (verb == "keys") return must(simulator_.OwnerPressesKeys(line.Rest(), key_interval_ms_));
  if (verb == "keys-interval") {
    if (!ReadCount(line, count) || count == 0) return ScriptError("expected: keys-interval MS");
    key_interval_ms_ = static_cast<unsigned>(count);
    return;
  }
  if (verb == "window") return must(simulator_.OpenPlainWindow(line.Rest()));
  if (verb == "close-window") return must(simulator_.ClosePlainWindow(line.Rest()));
  if (verb == "focus-input") return must(simulator_.FocusInput());
  if (verb == "wait") {
    if (!ReadSeconds(line, seconds)) return ScriptError("expected: wait SECONDS");
    return PumpFor(std::llround(seconds * 1000.0));
  }
  if (verb == "hang") {
    // The window thread stops answering, as the chat client does at times:
    // messages from other programs wait until it wakes.
    if (!ReadSeconds(line, seconds)) return ScriptError("expected: hang SECONDS");
    Note("hanging for " + std::to_string(seconds) + " s");
    Sleep(static_cast<DWORD>(std::llround(seconds * 1000.0)));
    Note("answering again");
    return;
  }
  if (verb == "trim") {
    if (!ReadCount(line, count)) return ScriptError("expected: trim N");
    return must(simulator_.TrimTranscript(count));
  }
  if (verb == "welcome") {
    const std::string caption = line.Rest();
    if (caption == "-") return simulator_.CloseWelcome();
    return simulator_.SetWelcomeCaption(caption);
  }
  if (verb == "member-breaks") {
    const std::optional<std::string> how = line.NextWord();
    bool keep = false;
    if (!how || !ReadYesNo(*how, "keep", "split", keep)) return ScriptError("expected: member-breaks keep|split");
    return simulator_.set_keep_member_breaks(keep);
  }
  if (verb == "member-window-delay") {
    if (!ReadCount(line, count)) return ScriptError("expected: member-window-delay MS");
    return simulator_.set_member_window_delay_ms(static_cast<unsigned>(count));
  }
  if (verb == "fault") {
    const std::optional<std::string> kind = line.NextWord();
    const std::string name = line.NameRest();
    if (!kind || name.empty()) return ScriptError("expected: fault KIND NAME");
    Member& member = simulator_.members().Get(name);
    if (*kind == "member-window-never") member.window_never_opens = true;
    else if (*kind == "checkbox-stuck") member.ignore_box_stuck = true;
    else ScriptError("unknown fault " + *kind);
    return;
  }
  if (verb == "ignore") {
    const auto parts = line.RestAndLastWord();
    bool ignored = false;
    if (!parts || parts->first.empty() || !ReadYesNo(parts->second, "on", "off", ignored)) {
      return ScriptError("expected: ignore NAME on|off");
    }
    return simulator_.SetIgnored(parts->first, ignored);
  }
  if (verb == "burst") {
    const bool counted = ReadCount(line, count);
    const std::string name = line.NameRest();
    if (!counted || name.empty()) return ScriptError("expected: burst N NAME");
    for (unsigned long i = 1; i <= count; ++i) {
      if (!simulator_.Say(name, "line " + std::to_string(i))) return must(false);
      if (!PumpPending()) return;
    }
    return;
  }
  if (verb == "print") return PrintLine(line.Rest());
  if (verb == "expect") return Expect(line);
  if (verb == "expect-exact") return ExpectExact(line);
  if (verb == "expect-none") return ExpectNone(line);
  if (verb == "expect-ignored") {
    const auto parts = line.RestAndLastWord();
    bool wanted = false;
    if (!parts || parts->first.empty() || !ReadYesNo(parts->second, "yes", "no", wanted)) {
      return ScriptError("expected: expect-ignored NAME yes|no");
    }
    const Member* member = simulator_.members().Find(parts->first);
    const bool ignored = member != nullptr && member->ignored;
    if (ignored != wanted) CheckFailed(ignored ? "the member is ignored" : "the member is not ignored");
    return;
  }
  if (verb == "await-ignored") {
    // Until the member's ignored state is the one given: for what Vornic
    // does by itself, on its own timer.
    double limit = 0;
    const bool timed = ReadSeconds(line, limit);
    const auto parts = line.RestAndLastWord();
    bool wanted = false;
    if (!timed || !parts || parts->first.empty() || !ReadYesNo(parts->second, "yes", "no", wanted)) {
      return ScriptError("expected: await-ignored SECONDS NAME yes|no");
    }
    const std::string name = parts->first;
    const auto ignored = [&] {
      const Member* member = simulator_.members().Find(name);
      return member != nullptr && member->ignored;
    };
    if (!PumpUntil([&] { return ignored() == wanted; }, DeadlineAfter(limit))) {
      CheckFailed(wanted ? "the member is still not ignored" : "the member is still ignored");
    }
    return;
  }
  if (verb == "expect-window") {
    const auto parts = line.RestAndLastWord();
    bool wanted = false;
    if (!parts || !ReadYesNo(parts->second, "yes", "no", wanted)) {
      return ScriptError("expected: expect-window CAPTION-PART yes|no");
    }
    const bool present = simulator_.HasWindowWithCaption(parts->first);
    if (present != wanted) CheckFailed(present ? "such a window exists" : "no such window");
    return;
  }
  if (verb == "await") {
    // Until a program has sent a window of the role that message: a step
    // of Vornic's to line the script up with.
    double limit = 0;
    const std::optional<std::string> role = ReadSeconds(line, limit) ? line.NextWord() : std::nullopt;
    const std::optional<std::string> message = role ? line.NextWord() : std::nullopt;
    if (!message) return ScriptError("expected: await SECONDS ROLE MESSAGE");
    const bool seen =
        PumpUntil([&] { return IncomingCount(*role, *message) > 0; }, ElapsedMs() + std::llround(limit * 1000.0));
    if (!seen) CheckFailed("no " + *message + " to " + *role + " within the time");
    return;
  }
  if (verb == "expect-input") {
    const std::string wanted = line.Rest();
    const std::string held = simulator_.CurrentInputText();
    if (held != wanted) CheckFailed("the input box holds \"" + held + "\"");
    return;
  }
  if (verb == "expect-keyword") {
    const std::string wanted = line.Rest();
    if (simulator_.last_keyword() != wanted) {
      CheckFailed("the last keyword was \"" + simulator_.last_keyword() + "\"");
    }
    return;
  }
  ScriptError("unknown command");
}
