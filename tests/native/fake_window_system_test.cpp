// The in-memory window system answers as the Win32 adapter does
// (tests/windows/window_system_test.cpp checks the adapter the same way),
// and records each call with the role of its window.
#include <gtest/gtest.h>

#include "fake_window_system.h"
#include "host/reply_gate.h"
#include "message_sequences.h"

namespace vornic::testing {
namespace {

TEST(FakeWindowSystem, AnswersOfWindowsThatAreGoneAndOfIndexesPastTheEnd) {
  FakeWindowSystem fake;
  const WindowHandle list = fake.Add(0, "ListBox", "", Role::RoomList);
  fake.Window(list).items = {0x20000010};
  fake.ListSelect(list, 0);
  fake.ListSelect(list, 5);
  EXPECT_EQ(fake.Window(list).selected, 0);
  fake.ListSelect(list, -1);
  EXPECT_EQ(fake.Window(list).selected, -1);

  const WindowHandle gone = fake.Add(0, "Button", "Ignore", Role::IgnoreBox);
  EXPECT_EQ(fake.CheckState(gone), 0);
  fake.Remove(gone);
  EXPECT_EQ(fake.CheckState(gone), -1);
  EXPECT_EQ(fake.CheckState(0), -1);
  EXPECT_EQ(fake.ListCount(gone), -1);
  EXPECT_FALSE(fake.SetText(gone, "lost"));
  EXPECT_EQ(fake.ListCount(list), 1);
}

TEST(FakeWindowSystem, RecordsTheRoleOfEachWindowAlsoAfterItIsGone) {
  FakeWindowSystem fake;
  const WindowHandle box = fake.Add(0, "_AOL_Checkbox", "", Role::IgnoreBox);
  const WindowHandle plain = fake.Add(0, "Static");
  fake.Remove(box);
  fake.ButtonDown(box);
  fake.ButtonDown(plain);
  fake.ButtonDown(0xBAD);
  fake.PumpEvents();
  EXPECT_EQ(fake.Log(), (std::vector<WindowCall>{{Call::ButtonDown, box, Role::IgnoreBox},
                                                 {Call::ButtonDown, plain, Role::Other},
                                                 {Call::ButtonDown, 0xBAD, Role::None},
                                                 {Call::PumpEvents}}));
  // Sent() keeps the messages only.
  EXPECT_EQ(fake.Sent().size(), 3u);
}

// An injected failure of LB_GETCOUNT is an answer: while the client hangs
// the message still waits out its timeout first.
TEST(FakeWindowSystem, AFailingListCountStillGoesThroughTheGate) {
  FakeWindowSystem fake;
  const WindowHandle list = fake.Add(0, "_AOL_Listbox", "", Role::RoomList);
  fake.listCountFails = true;
  EXPECT_EQ(fake.ListCount(list), -1);
  fake.hungUntil = fake.monotonic + 10;
  const double start = fake.monotonic;
  EXPECT_EQ(fake.ListCount(list), -1);
  EXPECT_NEAR(fake.monotonic - start, kReplyTimeoutSeconds, 1e-9);
  EXPECT_THAT(fake.Sent(), ElementsAreSequence({{Role::RoomList, Call::ListCount},
                                                {Role::RoomList, Call::ListCount},
                                                {Role::RoomList, Call::TimedOut}}));
}

}  // namespace
}  // namespace vornic::testing
