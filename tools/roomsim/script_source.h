#pragma once
// Where script lines come from: a file read whole at the start, or standard
// input read line by line on a reader thread, so that a harness can feed
// commands while the simulator keeps answering its windows.
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include <windows.h>

class ScriptSource {
 public:
  // "-" reads standard input. Null (with a note) when the file cannot be read.
  static std::unique_ptr<ScriptSource> Open(const std::string& path);
  // No script: the simulator is for hand use only.
  static std::unique_ptr<ScriptSource> Empty();

  ~ScriptSource();

  // Takes the next line, pumping window messages while standard input has
  // none yet. False at the end of the script or when the main window closed.
  bool NextLine(std::string& line);

 private:
  ScriptSource() = default;
  static DWORD WINAPI ReadStandardInput(void* self);
  bool HasLineOrEnded();

  std::mutex mutex_;
  std::deque<std::string> lines_;
  bool ended_ = false;
  HANDLE line_ready_ = nullptr;  // auto-reset: a line came or input ended
  HANDLE reader_ = nullptr;
};
