// A client that stops answering: each operation fails like a failed read or
// write, costs at most one reply timeout, and picks up where it was once
// the client answers again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_window_system.h"
#include "host/chat_room.h"
#include "host/member_ignore.h"
#include "host/reply_gate.h"
#include "message_sequences.h"
#include "scanner/transcript_follower.h"

namespace vornic::testing {
namespace {

struct HungRig : AolClient {
  void HangFor(double seconds) { fake.hungUntil = fake.monotonic + seconds; }
  // Lets the client answer again and the gate's retry time pass.
  void Recover() {
    fake.monotonic = std::max(fake.monotonic, fake.hungUntil) + kHungRetrySeconds;
  }
};

TEST(HungClient, ANoticeGoesWholeOrNotAtAll) {
  HungRig rig;
  std::vector<std::string> sent;
  rig.fake.onEnter = [&](WindowHandle, const std::string& text) { sent.push_back(text); };
  rig.HangFor(10);
  const double start = rig.fake.monotonic;
  PostChatLine(rig.fake, kFrontRoom, "first");
  // One timeout for the look at the input box, then nothing typed.
  EXPECT_NEAR(rig.fake.monotonic - start, kReplyTimeoutSeconds, 1e-9);
  // Held back at once while the client is known not to answer.
  PostChatLine(rig.fake, kFrontRoom, "second");
  EXPECT_NEAR(rig.fake.monotonic - start, kReplyTimeoutSeconds, 1e-9);
  EXPECT_THAT(rig.fake.Sent(), ElementsAreSequence({
      {Role::Input, Call::ReadControlText},
      {Role::Input, Call::TimedOut},
      {Role::Input, Call::ReadControlText},
      {Role::Input, Call::HeldBack},
  }));

  rig.Recover();
  rig.fake.PumpEvents();
  // Nothing half-typed was left in the box for the owner's next Enter.
  EXPECT_EQ(rig.fake.Window(rig.room.input).caption, "");
  rig.fake.ClearLog();
  PostChatLine(rig.fake, kFrontRoom, "third");
  EXPECT_THAT(rig.fake.Sent(), ElementsAreSequence(PostChatLineWalk("third")));
  EXPECT_EQ(sent, std::vector<std::string>{"third"});
}

TEST(HungClient, LinesFromAHangAreReportedAfterItInOrderOnce) {
  HungRig rig;
  std::vector<std::string> texts;
  TranscriptFollower follower(rig.fake);
  auto poll = [&] {
    while (auto line = follower.NextLine()) texts.push_back(line->text);
  };
  SetTranscript(rig.fake, rig.room.transcript, {"A:\told"});
  follower.Baseline();
  AppendChatLine(rig.fake, rig.room.transcript, "A:\tbefore");
  poll();

  rig.HangFor(10);
  const double start = rig.fake.monotonic;
  for (const char* text : {"A:\t1", "B:\t2", "A:\t3"}) {
    AppendChatLine(rig.fake, rig.room.transcript, text);
    poll();
  }
  // The first poll waited out one timeout; the others sent nothing.
  EXPECT_NEAR(rig.fake.monotonic - start, kReplyTimeoutSeconds, 1e-9);
  EXPECT_EQ(texts, (std::vector<std::string>{"before"}));

  rig.Recover();
  poll();
  poll();
  EXPECT_EQ(texts, (std::vector<std::string>{"before", "1", "2", "3"}));
}

TEST(HungClient, AnIgnoreKeepsItsBoundsAndClosesTheProcess) {
  struct Case {
    const char* name;
    bool hangAtDoubleClick;  // else hung from the start
  };
  for (const Case& c : {Case{"hung from the start", false}, Case{"hung at the double-click", true}}) {
    SCOPED_TRACE(c.name);
    HungRig rig;
    FakeRoomMembers& members = rig.members;
    members.Add("Owner");
    members.Add("Bobby");
    if (c.hangAtDoubleClick) {
      members.opens = false;
      rig.fake.onDoubleClick = [&](WindowHandle, int) { rig.HangFor(30); };
    } else {
      rig.HangFor(30);
    }
    const double start = rig.fake.monotonic;
    std::string name = "bob";
    IgnoreRoomMember(rig.fake, kFrontRoom, name);
    // Within the waits' own limits: one timeout, the member window wait,
    // the pause; nothing per entry or per click.
    EXPECT_LE(rig.fake.monotonic - start,
              kReplyTimeoutSeconds + kMemberWindowWaitSeconds + kIgnoreBoxWaitSeconds + 0.3 + 0.5);
    EXPECT_LE(rig.fake.Count(Call::TimedOut), 1);
    EXPECT_EQ(rig.fake.openedProcesses, 1);
    EXPECT_EQ(rig.fake.closedProcesses, 1);
    EXPECT_FALSE(members.IsIgnored("Bobby"));
  }
}

}  // namespace
}  // namespace vornic::testing
