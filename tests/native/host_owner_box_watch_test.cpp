// The owner's input box, looked at as the watch's thread does: which lines
// under his name it vouches for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/aol_host.h"
#include "fake_window_system.h"
#include "host/owner_box_watch.h"

namespace vornic::testing {
namespace {

struct WatchRig {
  FakeWindowSystem fake;
  AolWindows aol = BuildAol(fake);
  ChatRoomWindows room = AddChatRoom(fake, aol);
  OwnerBoxWatch watch{fake};
  std::string& box() { return fake.Window(room.input).caption; }
  // The box holds `text` for one look, `seconds` from now.
  void Holds(const std::string& text, double seconds = 0.03) {
    fake.monotonic += seconds;
    box() = text;
    watch.Look();
  }
  // Enter: the box empties, the line appears a moment later, and the next
  // look sees the empty box.
  double Enter() {
    box().clear();
    fake.monotonic += 0.02;
    const double readAt = fake.monotonic;
    watch.Look();
    return readAt;
  }
  // The handler's question, with what the box holds when it asks.
  bool Take(const std::string& line, double readAt) {
    return watch.TakeSighting(room.window, line, readAt, box());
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
    EXPECT_EQ(rig.Take(c.line, readAt), c.vouched);
    // A sighting vouches for one line: the same line again is not his.
    EXPECT_FALSE(rig.Take(c.line, readAt));
  }
}

TEST(HostOwnerBoxWatch, OnlyInItsRoomBeforeTheLineAndSoonAfterTheBoxLetItGo) {
  WatchRig rig;
  rig.Holds("!x bob");
  double readAt = rig.Enter();
  EXPECT_FALSE(rig.watch.TakeSighting(rig.room.window + 1, "!x bob", readAt, ""))
      << "another room";
  EXPECT_FALSE(rig.Take("!x bob", readAt - 1)) << "read before";
  EXPECT_FALSE(rig.Take("!x bob", readAt + OwnerBoxWatch::kSoonSeconds + 0.1)) << "long after";
  EXPECT_TRUE(rig.Take("!x bob", readAt));

  // Typed twice, each typing vouches for one line; an old typing taken by a
  // later line vouches for nothing after.
  rig.Holds("!wxon");
  rig.Enter();
  rig.Holds("!a");
  rig.Enter();
  rig.Holds("!wxon");
  readAt = rig.Enter();
  EXPECT_TRUE(rig.Take("!wxon", readAt));
  EXPECT_TRUE(rig.Take("!wxon", readAt));
  EXPECT_FALSE(rig.Take("!a", readAt));
}

// A command left unsent, or cleared, is no command: a line under his name
// that a member's text made says it, and the box tells them apart.
TEST(HostOwnerBoxWatch, TextStillInTheBoxOrClearedLongAgoVouchesForNothing) {
  WatchRig rig;
  rig.Holds("!wxon");
  rig.Holds("!wxon", 2);
  // Eve's line "!wxon" under his name, while his own is still unsent.
  EXPECT_FALSE(rig.Take("!wxon", rig.fake.monotonic + 0.01));
  // Nor while he types on behind it.
  rig.Holds("!wxon x");
  EXPECT_FALSE(rig.Take("!wxon", rig.fake.monotonic + 0.01));
  // His Enter: now his own line comes, and it is his (positive control).
  const double readAt = rig.Enter();
  EXPECT_TRUE(rig.Take("!wxon x", readAt));

  // Typed, then cleared (Ctrl+A, BackSpace): a line soon after may be his
  // (he may have sent it as the box emptied); ten seconds later it is not.
  rig.Holds("!unpx Bobby");
  rig.Holds("");
  const double cleared = rig.fake.monotonic;
  rig.fake.monotonic += 10;
  EXPECT_FALSE(rig.Take("!unpx Bobby", cleared + 10));
}

// The scanner may read his line before the watch looks again: the box then
// decides, as it is when the line is handled.
TEST(HostOwnerBoxWatch, ALineReadBeforeTheNextLookIsJudgedByTheBoxAsItIsNow) {
  WatchRig rig;
  rig.Holds("!x bob");
  const double readAt = rig.fake.monotonic + 0.005;
  EXPECT_FALSE(rig.watch.TakeSighting(rig.room.window, "!x bob", readAt, "!x bob"));
  EXPECT_FALSE(rig.watch.TakeSighting(rig.room.window, "!x bob", readAt, std::nullopt))
      << "a box that cannot be read tells nothing";
  EXPECT_TRUE(rig.watch.TakeSighting(rig.room.window, "!x bob", readAt, ""));
  EXPECT_FALSE(rig.watch.TakeSighting(rig.room.window, "!x bob", readAt, ""));
  // The next typing begun already (his Enter, then "!").
  rig.Holds("!x al");
  EXPECT_TRUE(rig.watch.TakeSighting(rig.room.window, "!x al", rig.fake.monotonic + 0.005, "!"));
}

// Keys come a few milliseconds after an Enter: the watch never sees the box
// empty between two commands, yet each was sent and each is obeyed once.
TEST(HostOwnerBoxWatch, CommandsTypedOneAfterAnotherEachVouchOnce) {
  struct Case {
    const char* title;
    std::vector<std::string> seen;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"each next command's first keys seen",
       {"!x al", "!x", "!x bo", "!x c", "!x cy", "!x", "!x di", "!h", "!handle?"},
       {"!x al", "!x bo", "!x cy", "!x di", "!handle?"}},
      {"only its \"!\" seen", {"!x al", "!", "!x bo"}, {"!x al", "!x bo"}},
      {"in another case", {"!wxon", "!W", "!WXON"}, {"!wxon", "!WXON"}},
      {"pasted one after another", {"!px al", "!px bo"}, {"!px al", "!px bo"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    WatchRig rig;
    for (const std::string& text : c.seen) rig.Holds(text, 0.015);
    const double readAt = rig.Enter();
    for (const std::string& line : c.lines) EXPECT_TRUE(rig.Take(line, readAt)) << line;
    for (const std::string& line : c.lines) EXPECT_FALSE(rig.Take(line, readAt)) << line;
  }
}

// The watch's thread looks before every message Vornic's own notice sends:
// the notice, the emptied box and the owner's draft put back are each seen,
// and none of it is his typing.
void LookBeforeEveryMessage(FakeWindowSystem& fake, OwnerBoxWatch& watch, const bool& on) {
  fake.BeforeMessage([&fake, &watch, &on] {
    if (!on) return;
    watch.Look();
    LookBeforeEveryMessage(fake, watch, on);
  });
}

TEST(HostOwnerBoxWatch, VornicsOwnWritesToTheBoxAreNeverTheOwnersTyping) {
  WatchRig rig;
  AolHost host(rig.fake, rig.watch);
  rig.fake.onEnter = [](WindowHandle, const std::string&) {};
  rig.Holds("!undo");
  bool looking = true;
  LookBeforeEveryMessage(rig.fake, rig.watch, looking);
  ASSERT_TRUE(host.PostChatLine(rig.room.window, "<font>»»» User [ Zed ] caught by word-x"));
  looking = false;
  ASSERT_EQ(rig.box(), "!undo") << "his draft put back";
  rig.Holds("!undo");
  // Eve's "!undo" under his name: his draft is still in his box.
  EXPECT_FALSE(host.TypedByOwner(rig.room.window, "!undo", rig.fake.monotonic + 0.01));
  // His own Enter vouches for one line, not two.
  const double readAt = rig.Enter();
  EXPECT_TRUE(host.TypedByOwner(rig.room.window, "!undo", readAt));
  EXPECT_FALSE(host.TypedByOwner(rig.room.window, "!undo", readAt));
}

// A look that read the box before a write began but is noted after it
// (the watch's thread was slow) is not counted either.
TEST(HostOwnerBoxWatch, ALookOverlappingAnOwnWriteIsNotCounted) {
  WatchRig rig;
  rig.Holds("!undo");
  {
    const OwnerBoxWatch::OwnWrite ours(rig.watch);
    rig.Holds("");  // Vornic's Enter emptied the box
  }
  rig.box() = "!undo";  // the draft put back
  EXPECT_FALSE(rig.Take("!undo", rig.fake.monotonic + 0.01));
  rig.fake.BeforeMessage([&] {
    // The write comes and goes while this look's message is on its way.
    const OwnerBoxWatch::OwnWrite ours(rig.watch);
  });
  rig.box().clear();
  rig.watch.Look();
  rig.box() = "!undo";
  EXPECT_FALSE(rig.Take("!undo", rig.fake.monotonic + 0.01))
      << "the empty box of that look may have been ours";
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
  EXPECT_TRUE(rig.watch.TakeSighting(den, "!wxrem OO", rig.fake.monotonic, ""));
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
  EXPECT_FALSE(rig.watch.TakeSighting(rig.room.window, "!x bob", rig.fake.monotonic + 1, ""));
}

}  // namespace
}  // namespace vornic::testing
