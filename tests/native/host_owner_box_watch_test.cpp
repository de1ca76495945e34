// The owner's input box, looked at as the program's timer does: which lines
// under his name it vouches for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_window_system.h"
#include "host/owner_box_watch.h"

namespace vornic::testing {
namespace {

struct WatchRig {
  FakeWindowSystem fake;
  AolWindows aol = BuildAol(fake);
  ChatRoomWindows room = AddChatRoom(fake, aol);
  OwnerBoxWatch watch{fake};
  // The box holds `text` for one look, `seconds` from now.
  void Holds(const std::string& text, double seconds = 0.03) {
    fake.monotonic += seconds;
    fake.Window(room.input).caption = text;
    watch.Look();
  }
  // Enter: the box empties, the line appears a moment later, and the next
  // look sees the empty box.
  double Enter() {
    fake.Window(room.input).caption.clear();
    fake.monotonic += 0.02;
    const double readAt = fake.monotonic;
    watch.Look();
    return readAt;
  }
};

TEST(HostOwnerBoxWatch, VouchesForWhatHisBoxHeldOncePerTyping) {
  struct Case {
    const char* title;
    std::vector<std::string> seen;  // the box at each look, before the Enter
    std::string line;
    bool vouched;
  };
  const Case cases[] = {
      {"pasted, seen whole", {"!px bob"}, "!px bob", true},
      {"a new paste over another command", {"!x bob", "!px al"}, "!px al", true},
      // His Enter may have come between two looks: each was in his box.
      {"the command pasted over is his too", {"!x bob", "!px al"}, "!x bob", true},
      {"a typing mended: shortened, then typed on", {"!x bobx", "!x bob", "!x bobby"}, "!x bobby",
       true},
      {"typed key by key, the last key with the Enter", {"!", "!x", "!x ", "!x b", "!x bo"},
       "!x bob", true},
      {"the last key in two bytes", {"!wxadd caf"}, "!wxadd café", true},
      {"two keys short", {"!x b"}, "!x bob", false},
      {"another text", {"!x bob"}, "!px bob", false},
      {"never a command", {"hello"}, "hello", false},
      {"nothing seen", {}, "!wxadd pwned", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    WatchRig rig;
    for (const std::string& text : c.seen) rig.Holds(text);
    const double readAt = rig.Enter();
    EXPECT_EQ(rig.watch.TakeSighting(rig.room.window, c.line, readAt), c.vouched);
    // A sighting vouches for one line: the same line again is not his.
    EXPECT_FALSE(rig.watch.TakeSighting(rig.room.window, c.line, readAt));
  }
}

TEST(HostOwnerBoxWatch, OnlyInItsRoomBeforeTheLineAndNotLongBefore) {
  WatchRig rig;
  rig.Holds("!x bob");
  double readAt = rig.Enter();
  EXPECT_FALSE(rig.watch.TakeSighting(rig.room.window + 1, "!x bob", readAt)) << "another room";
  EXPECT_FALSE(rig.watch.TakeSighting(rig.room.window, "!x bob", readAt - 1)) << "read before";
  EXPECT_FALSE(rig.watch.TakeSighting(rig.room.window, "!x bob",
                                      readAt + OwnerBoxWatch::kSightingSeconds + 1))
      << "long after";
  EXPECT_TRUE(rig.watch.TakeSighting(rig.room.window, "!x bob", readAt));

  // Typed twice, each typing vouches for one line; an old typing taken by a
  // later line vouches for nothing after.
  rig.Holds("!wxon");
  rig.Enter();
  rig.Holds("!a");
  rig.Enter();
  rig.Holds("!wxon");
  readAt = rig.Enter();
  EXPECT_TRUE(rig.watch.TakeSighting(rig.room.window, "!wxon", readAt));
  EXPECT_TRUE(rig.watch.TakeSighting(rig.room.window, "!wxon", readAt));
  EXPECT_FALSE(rig.watch.TakeSighting(rig.room.window, "!a", readAt));
}

// A room opened in front whose controls come a moment after its window: the
// box looked at is its own within a tenth of a second, not the box of the
// room behind it.
TEST(HostOwnerBoxWatch, FollowsARoomOpenedInFrontAtOnce) {
  WatchRig rig;
  rig.Holds("");
  const WindowHandle den = AddMdiChild(rig.fake, rig.aol, "Den");
  rig.fake.BringToFront(den);
  rig.Holds("");
  for (const char* control : {"RICHCNTL", "RICHCNTL", "_AOL_Listbox", "_AOL_Icon", "_AOL_Static"}) {
    rig.fake.Add(den, control);
  }
  const WindowHandle denInput = rig.fake.ChildrenOfClass(den, "RICHCNTL")[1];
  rig.fake.Window(denInput).caption = "!wxrem OO";
  rig.fake.monotonic += OwnerBoxWatch::kRecheckSeconds + 0.01;
  rig.watch.Look();
  rig.fake.Window(denInput).caption.clear();
  rig.watch.Look();
  EXPECT_TRUE(rig.watch.TakeSighting(den, "!wxrem OO", rig.fake.monotonic));
}

TEST(HostOwnerBoxWatch, LooksOftenOnlyWhileACommandIsBeingTyped) {
  WatchRig rig;
  rig.fake.Window(rig.room.input).caption = "hello";
  EXPECT_FALSE(rig.watch.Look());
  rig.fake.Window(rig.room.input).caption = "!wx";
  EXPECT_TRUE(rig.watch.Look());
  rig.fake.Window(rig.room.input).caption = "";
  EXPECT_FALSE(rig.watch.Look());
  // A client that does not answer: nothing is noted, and nothing waits.
  rig.fake.Window(rig.room.input).caption = "!x bob";
  rig.fake.hungUntil = rig.fake.monotonic + 10;
  EXPECT_FALSE(rig.watch.Look());
  EXPECT_FALSE(rig.watch.TakeSighting(rig.room.window, "!x bob", rig.fake.monotonic + 1));
}

}  // namespace
}  // namespace vornic::testing
