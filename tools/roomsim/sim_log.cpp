#include "sim_log.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <utility>

#include "chat_text.h"
#include "message_names.h"
#include "text_codec.h"

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point g_start = Clock::now();

FILE* g_transcript_file = nullptr;
FILE* g_messages_file = nullptr;

// Messages from other programs, by (role, message name): how many came, and
// whether they are only counted (transcript reads) rather than logged one by
// one.
struct Incoming {
  long long count = 0;
  bool countedOnly = false;
};
std::map<std::pair<std::string, std::string>, Incoming>& IncomingMessages() {
  static std::map<std::pair<std::string, std::string>, Incoming> messages;
  return messages;
}

FILE* OpenForWriting(const std::string& path) {
  return _wfopen(Utf8ToWide(path).c_str(), L"wb");
}

void WriteFileLine(FILE* file, const std::string& line) {
  if (file == nullptr) return;
  std::fputs(line.c_str(), file);
  std::fputc('\n', file);
  std::fflush(file);
}

std::string TimeOfDayStamp() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "[%02u:%02u:%02u.%03u]", now.wHour, now.wMinute, now.wSecond,
                now.wMilliseconds);
  return stamp;
}

bool IsTranscriptRole(const std::string& role) { return role.rfind("transcript:", 0) == 0; }

}  // namespace

int64_t ElapsedMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - g_start).count();
}

bool OpenTranscriptFile(const std::string& path) {
  g_transcript_file = OpenForWriting(path);
  return g_transcript_file != nullptr;
}

bool OpenMessagesFile(const std::string& path) {
  g_messages_file = OpenForWriting(path);
  return g_messages_file != nullptr;
}

void PrintLine(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void LogTranscriptLine(const std::string& room, const std::string& sender, const std::string& text) {
  PrintLine(TimeOfDayStamp() + " " + room + ": " + sender + ": " + EscapeLineBreaks(text));
  WriteFileLine(g_transcript_file, std::to_string(ElapsedMs()) + "\t" + room + "\t" + sender + "\t" +
                                       EscapeLineBreaks(text));
}

long long IncomingCount(const std::string& role, const std::string& message) {
  const auto found = IncomingMessages().find({role, message});
  return found == IncomingMessages().end() ? 0 : found->second.count;
}

void LogIncomingMessage(const std::string& role, UINT message, WPARAM wparam, LPARAM lparam) {
  const std::string name = MessageName(message);
  Incoming& incoming = IncomingMessages()[{role, name}];
  ++incoming.count;
  if (IsTranscriptRole(role) && IsTranscriptRead(message)) {
    incoming.countedOnly = true;
    return;
  }
  if (g_messages_file == nullptr) return;
  std::string text;
  if (message == WM_SETTEXT && lparam != 0) {
    text = EscapeLineBreaks(AnsiToUtf8(reinterpret_cast<const char*>(lparam)));
  }
  const std::string lparam_shown =
      LParamIsPointer(message) ? "ptr" : std::to_string(static_cast<long long>(lparam));
  WriteFileLine(g_messages_file, std::to_string(ElapsedMs()) + "\t" + role + "\t" + name + "\t" +
                                     std::to_string(static_cast<unsigned long long>(wparam)) + "\t" +
                                     lparam_shown + "\t" + text);
}

void FinishLogs() {
  for (const auto& [key, incoming] : IncomingMessages()) {
    if (!incoming.countedOnly) continue;
    WriteFileLine(g_messages_file,
                  "#count\t" + key.first + "\t" + key.second + "\t" + std::to_string(incoming.count));
  }
  if (g_messages_file != nullptr) std::fclose(g_messages_file);
  if (g_transcript_file != nullptr) std::fclose(g_transcript_file);
  g_messages_file = nullptr;
  g_transcript_file = nullptr;
}
