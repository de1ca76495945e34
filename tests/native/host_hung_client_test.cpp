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
#include "scanner/chat_scanner_core.h"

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
  rig.HangFor(10);
  const double start = rig.fake.monotonic;
  PostChatLine(rig.fake, "first");
  // One timeout for the text, then no Enter.
  EXPECT_NEAR(rig.fake.monotonic - start, kReplyTimeoutSeconds, 1e-9);
  EXPECT_EQ(rig.fake.Count(Call::SendChar), 0);
  EXPECT_EQ(rig.fake.Window(rig.room.input).caption, "");
  // Held back at once while the client is known not to answer.
  PostChatLine(rig.fake, "second");
  EXPECT_NEAR(rig.fake.monotonic - start, kReplyTimeoutSeconds, 1e-9);
  EXPECT_EQ(rig.fake.Count(Call::SendChar), 0);
  // The text went and timed out; the next one was held back unsent.
  EXPECT_THAT(rig.fake.Sent(), ElementsAreSequence({
      {Role::Input, Call::SetText, Text{"first"}},
      {Role::Input, Call::TimedOut},
      {Role::Input, Call::SetText, Text{"second"}},
      {Role::Input, Call::HeldBack},
  }));

  rig.Recover();
  // The text that timed out was still queued: it lands as the client
  // wakes, without an Enter; the one held back never went.
  rig.fake.PumpEvents();
  EXPECT_EQ(rig.fake.Window(rig.room.input).caption, "first");
  rig.fake.ClearLog();
  PostChatLine(rig.fake, "third");
  EXPECT_THAT(rig.fake.Only({Call::SetText, Call::SendChar}),
              ElementsAreSequence(PostChatLineWalk("third")));
  EXPECT_EQ(rig.fake.Window(rig.room.input).caption, "third");
}

class LineLog {
 public:
  void operator()(std::string&, std::string& text) { texts.push_back(text); }
  std::vector<std::string> texts;
};

TEST(HungClient, LinesFromAHangAreReportedAfterItInOrderOnce) {
  HungRig rig;
  LineLog log;
  PollingChatScanner scanner(rig.fake, std::ref(log));
  SetTranscript(rig.fake, rig.room.transcript, {"A:\told"});
  scanner.StartScanning();
  AppendChatLine(rig.fake, rig.room.transcript, "A:\tbefore");
  scanner.Poll();

  rig.HangFor(10);
  const double start = rig.fake.monotonic;
  for (const char* text : {"A:\t1", "B:\t2", "A:\t3"}) {
    AppendChatLine(rig.fake, rig.room.transcript, text);
    scanner.Poll();
  }
  // The first poll waited out one timeout; the others sent nothing.
  EXPECT_NEAR(rig.fake.monotonic - start, kReplyTimeoutSeconds, 1e-9);
  EXPECT_EQ(log.texts, (std::vector<std::string>{"before"}));

  rig.Recover();
  scanner.Poll();
  scanner.Poll();
  EXPECT_EQ(log.texts, (std::vector<std::string>{"before", "1", "2", "3"}));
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
    IgnoreRoomMember(rig.fake, name);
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
