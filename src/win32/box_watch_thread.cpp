#include "win32/box_watch_thread.h"

namespace vornic {
namespace {

// A command pasted and sent with Enter 50 ms later is in the box for those
// 50 ms: a look every 30 ms sees it. While a command is being typed, every
// key is seen, up to one every 15 ms.
constexpr DWORD kLookMilliseconds = 30;
constexpr DWORD kTypingLookMilliseconds = 15;
// Nobody types or pastes without keys or the mouse: the box is read only
// while input came this lately (a read costs the client a round trip;
// asking for the last input costs nearly nothing), so an idle owner's
// quiet room pays no reads at all.
constexpr DWORD kAfterInputMilliseconds = 1000;

bool InputLately() {
  LASTINPUTINFO last{sizeof last, 0};
  return GetLastInputInfo(&last) && GetTickCount() - last.dwTime < kAfterInputMilliseconds;
}

}  // namespace

BoxWatchThread::~BoxWatchThread() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void BoxWatchThread::Start() {
  if (thread_.joinable()) return;
  thread_ = std::thread([this] {
    bool typing = false;
    while (!stop_) {
      if (typing || InputLately()) typing = watch_.Look();
      Sleep(typing ? kTypingLookMilliseconds : kLookMilliseconds);
    }
  });
}

}  // namespace vornic
