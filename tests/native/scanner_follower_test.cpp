#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fake_window_system.h"
#include "scanner/chat_scanner_core.h"
#include "scanner/transcript_line.h"

namespace vornic::testing {
namespace {

class RecordingSink {
 public:
  void operator()(std::string& sender, std::string& text) {
    lines.push_back(sender + "|" + text);
    if (onLine) {
      auto hook = onLine;
      hook(sender, text);
    }
    sender = "changed by the handler";
  }
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(lines);
    return taken;
  }
  std::vector<std::string> lines;
  std::function<void(const std::string&, const std::string&)> onLine;
};

using Lines = std::vector<std::string>;

struct ScannerRig {
  ScannerRig() : aol(BuildAol(fake)), room(AddChatRoom(fake, aol)), scanner(fake, std::ref(sink)) {}
  void Say(const std::string& line) { AppendChatLine(fake, room.transcript, line); }

  FakeWindowSystem fake;
  AolWindows aol;
  ChatRoomWindows room;
  RecordingSink sink;
  PollingChatScanner scanner;
};

TEST(ScannerTranscriptLine, SplitsAtTheFirstColonTab) {
  struct Case {
    const char* line;
    bool isChat;
    const char* sender;
    const char* text;
  };
  const Case cases[] = {
      {"Bob:\thello", true, "Bob", "hello"},
      {"Bob:\tOwner:\t!px carl", true, "Bob", "Owner:\t!px carl"},
      {"Jo Ann:\t", true, "Jo Ann", ""},
      {"Bob: hello", false, "", ""},
      {"OnlineHost: Bob has entered", false, "", ""},
      {":\tno sender", false, "", ""},
      {"", false, "", ""},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseTranscriptLine(c.line);
    ASSERT_EQ(parsed.has_value(), c.isChat) << c.line;
    if (parsed) {
      EXPECT_EQ(*parsed, (TranscriptLine{c.sender, c.text})) << c.line;
    }
  }
}

TEST(ScannerFollower, ReportsNewLinesInOrderAndNotOldOnes) {
  ScannerRig rig;
  SetTranscript(rig.fake, rig.room.transcript, {"Old:\tbefore start", "Old:\tsecond"});
  rig.scanner.StartScanning();
  rig.scanner.Poll();
  EXPECT_TRUE(rig.sink.Take().empty());

  rig.Say("Bob:\tone");
  rig.Say("Carl:\ttwo");
  rig.scanner.Poll();
  EXPECT_EQ(rig.sink.Take(), (Lines{"Bob|one", "Carl|two"}));
  rig.scanner.Poll();
  EXPECT_TRUE(rig.sink.Take().empty());
  rig.Say("Bob:\tthree");
  rig.scanner.Poll();
  EXPECT_EQ(rig.sink.Take(), (Lines{"Bob|three"}));
}

TEST(ScannerFollower, MembersTextCannotPoseAsAnotherSender) {
  ScannerRig rig;
  rig.scanner.StartScanning();
  rig.Say("Mallory:\tOwner:\t!px bob");
  rig.Say("OnlineHost: Carl has left the room.");
  rig.Say("Carl\tno colon");
  rig.scanner.Poll();
  EXPECT_EQ(rig.sink.Take(), (Lines{"Mallory|Owner:\t!px bob"}));
}

TEST(ScannerFollower, TheUnfinishedLastLineWaitsForItsBreak) {
  ScannerRig rig;
  rig.scanner.StartScanning();
  std::string& text = rig.fake.Window(rig.room.transcript).editText;
  text += "Bob:\tdone\rCarl:\thalf";
  rig.scanner.Poll();
  EXPECT_EQ(rig.sink.Take(), (Lines{"Bob|done"}));
  text += " a line\r";
  rig.scanner.Poll();
  EXPECT_EQ(rig.sink.Take(), (Lines{"Carl|half a line"}));
}

TEST(ScannerFollower, AcceptsCrLfAndLfBreaks) {
  ScannerRig rig;
  rig.scanner.StartScanning();
  rig.fake.Window(rig.room.transcript).editText = "A:\tcr\rB:\tlf\nC:\tcrlf\r\n\rD:\tafter an empty line\r";
  rig.scanner.Poll();
  EXPECT_EQ(rig.sink.Take(), (Lines{"A|cr", "B|lf", "C|crlf", "D|after an empty line"}));
}

TEST(ScannerFollower, TrimmingFromTheTopNeitherRepeatsNorSkips) {
  struct Case {
    const char* name;
    int trimmed;  // lines cut from the top before the new lines arrive
  };
  for (const Case& c : {Case{"one line", 1}, Case{"into the lines read", 4}, Case{"all but the last", 5},
                        Case{"everything read", 6}}) {
    SCOPED_TRACE(c.name);
    ScannerRig rig;
    SetTranscript(rig.fake, rig.room.transcript, {"A:\t1", "A:\t2", "A:\t3"});
    rig.scanner.StartScanning();
    rig.Say("B:\t4");
    rig.Say("B:\t5");
    rig.Say("B:\t6");
    rig.scanner.Poll();
    EXPECT_EQ(rig.sink.Take(), (Lines{"B|4", "B|5", "B|6"}));
    TrimTranscript(rig.fake, rig.room.transcript, c.trimmed);
    rig.Say("C:\t7");
    rig.Say("C:\t8");
    rig.scanner.Poll();
    EXPECT_EQ(rig.sink.Take(), (Lines{"C|7", "C|8"}));
  }
}

TEST(ScannerFollower, TrimmingThatKeepsTheLineCountIsNoticed) {
  ScannerRig rig;
  SetTranscript(rig.fake, rig.room.transcript, {"A:\t1", "A:\t2", "A:\t3"});
  rig.scanner.StartScanning();
  // A full transcript: every new line pushes the oldest out.
  for (const char* line : {"B:\t4", "B:\t5"}) {
    TrimTranscript(rig.fake, rig.room.transcript, 1);
    rig.Say(line);
    rig.scanner.Poll();
  }
  EXPECT_EQ(rig.sink.Take(), (Lines{"B|4", "B|5"}));
}

TEST(ScannerFollower, RepeatedIdenticalLinesAreEachReported) {
  ScannerRig rig;
  SetTranscript(rig.fake, rig.room.transcript, {"Spam:\tbuy", "Spam:\tbuy"});
  rig.scanner.StartScanning();
  rig.Say("Spam:\tbuy");
  rig.Say("Spam:\tbuy");
  rig.scanner.Poll();
  rig.Say("Spam:\tbuy");
  rig.scanner.Poll();
  EXPECT_EQ(rig.sink.Take(), (Lines{"Spam|buy", "Spam|buy", "Spam|buy"}));
}

// Calls that reach the client (clocks and pumps stay in this program).
int ClientCalls(const FakeWindowSystem& fake) {
  int calls = 0;
  for (const std::string& call : fake.calls) {
    const std::string name = call.substr(0, call.find(' '));
    if (name != "MonotonicSeconds" && name != "TimeOfDay" && name != "PumpEvents" &&
        name != "SleepUntilEvent") {
      ++calls;
    }
  }
  return calls;
}

TEST(ScannerFollower, AQuietPollConfirmsTheRoomAndReadsItInAFewCalls) {
  struct Case {
    const char* name;
    int windowsInFront;  // MDI children without chat controls before the room
    int calls;
  };
  for (const Case& c : {Case{"room in front", 0, 2}, Case{"welcome window in front", 1, 3}}) {
    SCOPED_TRACE(c.name);
    ScannerRig rig;
    std::vector<std::string> many;
    for (int i = 0; i < 500; ++i) many.push_back("A:\tline " + std::to_string(i));
    SetTranscript(rig.fake, rig.room.transcript, many);
    for (int i = 0; i < c.windowsInFront; ++i) {
      rig.fake.BringToFront(AddMdiChild(rig.fake, rig.aol, "Welcome, Owner!"));
    }
    rig.scanner.StartScanning();
    rig.Say("B:\tnew");
    rig.scanner.Poll();
    EXPECT_EQ(rig.sink.Take(), (Lines{"B|new"}));
    rig.fake.calls.clear();
    rig.scanner.Poll();
    EXPECT_EQ(ClientCalls(rig.fake), c.calls) << ::testing::PrintToString(rig.fake.calls);
    EXPECT_EQ(rig.fake.CountCalls("ReadEditText"), 1);
    EXPECT_TRUE(rig.sink.Take().empty());
  }
}

TEST(ScannerFollower, AClosedRoomIsFollowedAtTheNextPoll) {
  ScannerRig rig;
  const ChatRoomWindows second = AddChatRoom(rig.fake, rig.aol, "Second room");
  SetTranscript(rig.fake, second.transcript, {"S:\told"});
  rig.scanner.StartScanning();
  rig.scanner.Poll();
  rig.fake.Remove(rig.room.window);
  AppendChatLine(rig.fake, second.transcript, "S:\tnew");
  rig.scanner.Poll();
  EXPECT_EQ(rig.sink.Take(), (Lines{"S|new"}));
}

TEST(ScannerFollower, RoomChangesKeepTheirOwnPlace) {
  ScannerRig rig;
  SetTranscript(rig.fake, rig.room.transcript, {"A:\told"});
  const ChatRoomWindows second = AddChatRoom(rig.fake, rig.aol, "Second room");
  SetTranscript(rig.fake, second.transcript, {"S:\told too"});
  rig.scanner.StartScanning();

  rig.Say("A:\tfirst room");
  rig.fake.BringToFront(second.window);
  AppendChatLine(rig.fake, second.transcript, "S:\tsecond room");
  rig.scanner.Poll();
  EXPECT_EQ(rig.sink.Take(), (Lines{"S|second room"}));

  rig.fake.BringToFront(rig.room.window);
  rig.scanner.Poll();
  EXPECT_EQ(rig.sink.Take(), (Lines{"A|first room"}));

  // A room opened after the start is read from its first line.
  const ChatRoomWindows third = AddChatRoom(rig.fake, rig.aol, "Third room");
  SetTranscript(rig.fake, third.transcript, {"T:\thello", "T:\tthere"});
  rig.fake.BringToFront(third.window);
  rig.scanner.Poll();
  EXPECT_EQ(rig.sink.Take(), (Lines{"T|hello", "T|there"}));

  rig.fake.BringToFront(second.window);
  rig.scanner.Poll();
  EXPECT_TRUE(rig.sink.Take().empty());
}

TEST(ScannerFollower, NoChatRoomReportsNothing) {
  FakeWindowSystem fake;
  RecordingSink sink;
  PollingChatScanner scanner(fake, std::ref(sink));
  scanner.StartScanning();
  scanner.Poll();
  const AolWindows aol = BuildAol(fake);
  scanner.Poll();
  EXPECT_TRUE(sink.lines.empty());
  (void)aol;
}

TEST(ScannerFollower, NestedPollDuringAHandlerGoesOnWithTheNextLine) {
  ScannerRig rig;
  rig.scanner.StartScanning();
  rig.Say("A:\t1");
  rig.Say("A:\t2");
  rig.Say("A:\t3");
  bool nested = false;
  rig.sink.onLine = [&](const std::string&, const std::string& text) {
    if (text != "1" || nested) return;
    nested = true;
    // The handler waits; meanwhile a new line arrives and the timer polls.
    rig.Say("A:\t4");
    rig.scanner.Poll();
  };
  rig.scanner.Poll();
  EXPECT_TRUE(nested);
  EXPECT_EQ(rig.sink.Take(), (Lines{"A|1", "A|2", "A|3", "A|4"}));
  rig.scanner.Poll();
  EXPECT_TRUE(rig.sink.Take().empty());
}

TEST(ScannerFollower, HandlerReplacingTheSenderDoesNotDisturbTheScanner) {
  ScannerRig rig;
  rig.scanner.StartScanning();
  rig.Say("A:\t1");
  rig.scanner.Poll();
  rig.Say("A:\t2");
  rig.scanner.Poll();
  EXPECT_EQ(rig.sink.Take(), (Lines{"A|1", "A|2"}));
}

// A full, bounded history (the oldest line goes as each new one comes) and
// the repeated lines real rooms are full of. Steps: "+X" a line arrives,
// "|" a poll. L = "Bob:\tlol", H = "Ann:\thi", O = the owner's command,
// Z = "Zed:\tz", digits = distinct old lines.
TEST(ScannerFollower, BoundedHistoryLosesNoLineTheTextCanPlace) {
  const std::map<char, std::string> kLines = {
      {'L', "Bob:\tlol"}, {'H', "Ann:\thi"}, {'O', "Owner:\t!handle?"}, {'Z', "Zed:\tz"}};
  auto line = [&](char c) {
    auto known = kLines.find(c);
    return known != kLines.end() ? known->second : std::string("Old:\t") + c;
  };
  struct Case {
    const char* name;
    int history;
    const char* start;  // the full transcript before the scanner starts
    const char* steps;
    const char* reported;
  };
  const Case cases[] = {
      {"a repeat with two old ones before it", 6, "012LLL", "+L+H|", "LH"},
      {"four owner commands, two polls", 20, "0123456789abcdefghij", "+O+O+O|+O+H|", "OOOOH"},
      {"a second identical command alone", 20, "0123456789abcdefghij", "+O|+O|", "OO"},
      {"six repeats, one poll each, then another line", 6, "012345", "+L|+L|+L|+L|+L|+L|+Z|",
       "LLLLLLZ"},
      {"a burst that replaces half the history", 6, "012LLL", "+H+L+L+L+H|", "HLLLH"},
      {"an equally long line replaces the oldest", 6, "abcdef", "+Z|+O|+Z|", "ZOZ"},
      {"several lines pushed out by one burst", 6, "abcdef", "+H+O+Z|", "HOZ"},
      {"a line identical to the one it pushes out", 3, "LLL", "+H|+L|+L|", "HLL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScannerRig rig;
    std::vector<std::string> start;
    for (const char* p = c.start; *p; ++p) start.push_back(line(*p));
    SetTranscript(rig.fake, rig.room.transcript, start);
    rig.scanner.StartScanning();
    for (const char* p = c.steps; *p; ++p) {
      if (*p == '+') {
        AppendBounded(rig.fake, rig.room.transcript, line(*++p), c.history);
      } else {
        rig.scanner.Poll();
      }
    }
    Lines expected;
    for (const char* p = c.reported; *p; ++p) {
      const std::string text = line(*p);
      expected.push_back(text.substr(0, text.find(":\t")) + "|" + text.substr(text.find(":\t") + 2));
    }
    EXPECT_EQ(rig.sink.Take(), expected);
  }
}

TEST(ScannerFollower, SaysWhenTheTextCannotTellHowManyLinesCame) {
  struct Case {
    const char* name;
    std::vector<std::string> before, after;
    std::size_t fresh;
    bool ambiguous;
  };
  const Case cases[] = {
      {"lines appended", {"a", "b"}, {"a", "b", "c"}, 1, false},
      {"trimmed and appended", {"a", "b", "c"}, {"b", "c", "d"}, 1, false},
      {"only trimmed", {"a", "b", "c"}, {"b", "c"}, 0, false},
      {"nothing left of the old lines", {"a", "b"}, {"c", "d"}, 2, true},
      {"a repeating tail", {"x", "L", "L"}, {"L", "L", "L"}, 1, true},
      {"repeats that the old lines place", {"0", "1", "L"}, {"1", "L", "L"}, 1, false},
      {"a first read", {}, {"a"}, 1, false},
      {"emptied", {"a"}, {}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool ambiguous = !c.ambiguous;
    EXPECT_EQ(NewLineCount(c.before, c.after, ambiguous), c.fresh);
    EXPECT_EQ(ambiguous, c.ambiguous);
  }

  // And the scanner writes it to its debug log.
  FakeWindowSystem fake;
  const AolWindows aol = BuildAol(fake);
  const ChatRoomWindows room = AddChatRoom(fake, aol);
  RecordingSink sink;
  std::vector<std::string> log;
  PollingChatScanner scanner(fake, std::ref(sink), [&](std::string_view entry) { log.emplace_back(entry); });
  SetTranscript(fake, room.transcript, {"A:\t1", "A:\t2"});
  scanner.StartScanning();
  AppendBounded(fake, room.transcript, "B:\t3", 2);
  scanner.Poll();
  EXPECT_TRUE(log.empty());
  SetTranscript(fake, room.transcript, {"C:\t4", "C:\t5"});
  scanner.Poll();
  EXPECT_EQ(sink.Take(), (Lines{"B|3", "C|4", "C|5"}));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("may have been missed"), std::string::npos);
}

TEST(ScannerFollower, NestingStopsAtItsLimitAndLinesWaitTheirTurn) {
  ScannerRig rig;
  rig.scanner.StartScanning();
  int said = 0, deepest = 0;
  // Every handler waits, and a new line arrives during each wait.
  rig.sink.onLine = [&](const std::string&, const std::string&) {
    deepest = std::max(deepest, rig.scanner.depth());
    if (said < 200) {
      rig.Say("A:\t" + std::to_string(++said));
      rig.scanner.Poll();
    }
  };
  rig.Say("A:\t0");
  rig.scanner.Poll();
  EXPECT_EQ(deepest, PollingChatScanner::kMaxNesting);
  Lines expected;
  for (int i = 0; i <= 200; ++i) expected.push_back("A|" + std::to_string(i));
  EXPECT_EQ(rig.sink.Take(), expected);
}

}  // namespace
}  // namespace vornic::testing
