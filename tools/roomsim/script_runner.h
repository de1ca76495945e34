#pragma once
// Runs a script's commands on the GUI thread, pumping window messages while
// it waits, and keeps the score of its checks.
#include <cstddef>
#include <string>

#include "script_parser.h"
#include "script_source.h"
#include "simulator.h"

class ScriptRunner {
 public:
  explicit ScriptRunner(Simulator& simulator) : simulator_(simulator) {}

  // Runs every line of the script. False when the main window was closed
  // before the script's end.
  bool Run(ScriptSource& source);

  // Failed checks and script errors so far.
  int failures() const { return failures_; }

 private:
  void Execute(const std::string& verb, ScriptLine& line);
  void CheckFailed(const std::string& what);
  void ScriptError(const std::string& what);
  void Failure(const char* kind, const std::string& what);
  bool ReadSeconds(ScriptLine& line, double& seconds);
  bool ReadCount(ScriptLine& line, unsigned long& count);
  bool ReadYesNo(const std::string& word, const char* yes, const char* no, bool& value);

  // Waits for a new line (from the expect cursor on) that satisfies the
  // test; moves the cursor past it when found.
  template <typename Test>
  bool AwaitLine(double seconds, Test test);

  void Expect(ScriptLine& line);
  void ExpectExact(ScriptLine& line);
  void ExpectNone(ScriptLine& line);

  Simulator& simulator_;
  unsigned key_interval_ms_ = 15;  // between two keys of "keys": a very quick typist
  std::string command_text_;
  int line_number_ = 0;
  int failures_ = 0;
  size_t expect_cursor_ = 0;
};
