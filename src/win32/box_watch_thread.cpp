#include "win32/box_watch_thread.h"

namespace vornic {
namespace {

// A command pasted and sent with Enter 50 ms later is in the box for those
// 50 ms: a look every 30 ms sees it. While a command is being typed, every
// key is seen, up to one every 15 ms.
constexpr DWORD kLookMilliseconds = 30;
constexpr DWORD kTypingLookMilliseconds = 15;

}  // namespace

BoxWatchThread::~BoxWatchThread() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void BoxWatchThread::Start() {
  if (thread_.joinable()) return;
  thread_ = std::thread([this] {
    while (!stop_) Sleep(watch_.Look() ? kTypingLookMilliseconds : kLookMilliseconds);
  });
}

}  // namespace vornic
