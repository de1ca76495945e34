// The one-copy lock against the real kernel mutex (run under Wine). The lock
// belongs to a thread, so each competing copy claims from a thread of its own.
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "win32/ansi_text.h"
#include "win32/single_instance_lock.h"

namespace vornic {
namespace {

const wchar_t kTestProgram[] = L"VornicLockTest";

// Claims the lock from a new thread that ends at once, releasing it.
bool AnotherCopyWouldRun() {
  bool acquired = false;
  std::thread([&] { acquired = SingleInstanceLock(kTestProgram).acquired(); }).join();
  return acquired;
}

TEST(SingleInstanceLock, NameIsPrivateToTheSessionAndTheUser) {
  std::wstring name = SingleInstanceName(kTestProgram);
  EXPECT_EQ(name.rfind(L"Local\\VornicLockTest-S-1-", 0), 0u) << WideToUtf8(name);
  EXPECT_EQ(name, SingleInstanceName(kTestProgram));
}

TEST(SingleInstanceLock, HeldLockTurnsAwayALaterCopyUntilReleased) {
  {
    SingleInstanceLock first(kTestProgram);
    ASSERT_TRUE(first.acquired());
    EXPECT_FALSE(AnotherCopyWouldRun());
    EXPECT_FALSE(AnotherCopyWouldRun());
  }
  EXPECT_TRUE(AnotherCopyWouldRun());
}

TEST(SingleInstanceLock, AbandonedLockCountsAsNoCopy) {
  // The holder ends without releasing, as a killed copy does, while its
  // handle stays open, as a second start's would be: the mutex lives on,
  // abandoned.
  std::optional<SingleInstanceLock> killed;
  std::thread([&] { killed.emplace(kTestProgram); }).join();
  ASSERT_TRUE(killed->acquired());
  SingleInstanceLock next(kTestProgram);
  EXPECT_TRUE(next.acquired());
  EXPECT_FALSE(AnotherCopyWouldRun());
}

}  // namespace
}  // namespace vornic
