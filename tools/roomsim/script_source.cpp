#include "script_source.h"

#include <cstdint>
#include <fstream>

#include "message_pump.h"
#include "simulator.h"
#include "text_codec.h"

namespace {

void DropLineEnd(std::string& line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
}

void DropByteOrderMark(std::string& line) {
  if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
}

}  // namespace

std::unique_ptr<ScriptSource> ScriptSource::Empty() {
  std::unique_ptr<ScriptSource> source(new ScriptSource);
  source->ended_ = true;
  return source;
}

std::unique_ptr<ScriptSource> ScriptSource::Open(const std::string& path) {
  std::unique_ptr<ScriptSource> source(new ScriptSource);
  if (path == "-") {
    source->line_ready_ = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    source->reader_ = CreateThread(nullptr, 0, ReadStandardInput, source.get(), 0, nullptr);
    if (source->line_ready_ == nullptr || source->reader_ == nullptr) {
      Note("cannot read the script from standard input");
      return nullptr;
    }
    return source;
  }
  std::ifstream file(Utf8ToWide(path).c_str(), std::ios::binary);
  if (!file) {
    Note("cannot open the script " + path);
    return nullptr;
  }
  std::string line;
  while (std::getline(file, line)) {
    DropLineEnd(line);
    if (source->lines_.empty()) DropByteOrderMark(line);
    source->lines_.push_back(line);
  }
  source->ended_ = true;
  return source;
}

ScriptSource::~ScriptSource() {
  // The reader may sit in a blocking read; the process is ending, so it is
  // left to end with it rather than joined.
  if (reader_ != nullptr) CloseHandle(reader_);
  if (line_ready_ != nullptr) CloseHandle(line_ready_);
}

DWORD WINAPI ScriptSource::ReadStandardInput(void* self_pointer) {
  auto* self = static_cast<ScriptSource*>(self_pointer);
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  std::string pending;
  bool first = true;
  char buffer[4096];
  DWORD read = 0;
  for (;;) {
    const bool ok = ReadFile(input, buffer, sizeof buffer, &read, nullptr) && read > 0;
    if (ok) pending.append(buffer, read);
    size_t end;
    std::lock_guard<std::mutex> lock(self->mutex_);
    while ((end = pending.find('\n')) != std::string::npos) {
      std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      DropLineEnd(line);
      if (first) DropByteOrderMark(line);
      first = false;
      self->lines_.push_back(line);
    }
    if (!ok) {
      if (!pending.empty()) {
        DropLineEnd(pending);
        self->lines_.push_back(pending);
      }
      self->ended_ = true;
    }
    SetEvent(self->line_ready_);
    if (!ok) return 0;
  }
}

bool ScriptSource::HasLineOrEnded() {
  std::lock_guard<std::mutex> lock(mutex_);
  return !lines_.empty() || ended_;
}

bool ScriptSource::NextLine(std::string& line) {
  if (line_ready_ != nullptr) {
    PumpUntil([this] { return HasLineOrEnded(); }, INT64_MAX, line_ready_);
  }
  if (QuitRequested()) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  if (lines_.empty()) return false;
  line = std::move(lines_.front());
  lines_.pop_front();
  return true;
}
