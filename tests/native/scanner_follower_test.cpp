#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fake_window_system.h"
#include "scanner/chat_scanner_core.h"
#include "scanner/transcript_line.h"

namespace vornic::testing {
namespace {

class RecordingSink : public ChatLineSink {
 public:
  void OnChatLine(std::string& sender, std::string& text) override {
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
  ScannerRig() : aol(BuildAol(fake)), room(AddChatRoom(fake, aol)), scanner(fake, sink) {}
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

TEST(ScannerFollower, WrappedLinesAreJoinedAndTheUnfinishedLastLineWaits) {
  ScannerRig rig;
  rig.scanner.StartScanning();
  AppendWrapped(rig.fake, rig.room.transcript, {"Bob:\ta long line that ", "wraps over ", "three"});
  rig.scanner.Poll();
  EXPECT_EQ(rig.sink.Take(), (Lines{"Bob|a long line that wraps over three"}));

  // A line still being written has no break yet.
  auto& lines = rig.fake.Window(rig.room.transcript).editLines;
  lines.back() = "Carl:\thalf";
  rig.scanner.Poll();
  EXPECT_TRUE(rig.sink.Take().empty());
  lines.back() = "Carl:\thalf a line that ";
  lines.push_back("ends here\r\n");
  lines.push_back("");
  rig.scanner.Poll();
  EXPECT_EQ(rig.sink.Take(), (Lines{"Carl|half a line that ends here"}));
}

TEST(ScannerFollower, TheControlsLastLineIsNeverReadAsAChatLine) {
  // The last visual line is the closing paragraph mark, an empty line, or a
  // line still being written; none of them is a finished chat line.
  for (const std::string last : {"\r", "", "Carl:\tstill typ"}) {
    SCOPED_TRACE(last);
    ScannerRig rig;
    auto& lines = rig.fake.Window(rig.room.transcript).editLines;
    lines = {"A:\told\r", "\r"};
    rig.scanner.StartScanning();
    lines = {"A:\told\r", "B:\tnew\r", last};
    rig.scanner.Poll();
    rig.scanner.Poll();
    EXPECT_EQ(rig.sink.Take(), (Lines{"B|new"}));
  }
}

TEST(ScannerFollower, AcceptsCrLfAndLfBreaks) {
  ScannerRig rig;
  rig.scanner.StartScanning();
  rig.fake.Window(rig.room.transcript).editLines = {"A:\tcr\r", "B:\tlf\n", "C:\tcrlf\r\n", ""};
  rig.scanner.Poll();
  EXPECT_EQ(rig.sink.Take(), (Lines{"A|cr", "B|lf", "C|crlf"}));
}

TEST(ScannerFollower, TrimmingFromTheTopNeitherRepeatsNorSkips) {
  struct Case {
    const char* name;
    int trimmed;  // visual lines cut from the top before the new lines arrive
  };
  for (const Case& c : {Case{"one line", 1}, Case{"into the anchor", 4}, Case{"all but the last", 5},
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

TEST(ScannerFollower, RewrappingTheTranscriptDoesNotReplayIt) {
  ScannerRig rig;
  auto& lines = rig.fake.Window(rig.room.transcript).editLines;
  lines = {"A:\tone\r", "A:\ta long ", "line\r", "A:\tthree\r", ""};
  rig.scanner.StartScanning();
  // The window grows wider: the long line now fits on one visual line.
  lines = {"A:\tone\r", "A:\ta long line\r", "A:\tthree\r", ""};
  rig.Say("B:\tnew");
  rig.scanner.Poll();
  EXPECT_EQ(rig.sink.Take(), (Lines{"B|new"}));
  // And narrower again.
  lines = {"A:\tone\r", "A:\ta ", "long ", "line\r", "A:\tthree\r", "B:\tnew\r", ""};
  rig.Say("C:\tnewer");
  rig.scanner.Poll();
  EXPECT_EQ(rig.sink.Take(), (Lines{"C|newer"}));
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

TEST(ScannerFollower, UnchangedTranscriptCostsOneCountAndOneLine) {
  ScannerRig rig;
  std::vector<std::string> many;
  for (int i = 0; i < 500; ++i) many.push_back("A:\tline " + std::to_string(i));
  SetTranscript(rig.fake, rig.room.transcript, many);
  rig.scanner.StartScanning();
  rig.Say("B:\tnew");
  rig.scanner.Poll();
  EXPECT_EQ(rig.sink.Take(), (Lines{"B|new"}));
  EXPECT_LT(rig.fake.CountCalls("EditLine"), 20);
  rig.fake.calls.clear();
  rig.scanner.Poll();
  EXPECT_EQ(rig.fake.CountCalls("EditLineCount"), 1);
  EXPECT_EQ(rig.fake.CountCalls("EditLine"), 1);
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
  PollingChatScanner scanner(fake, sink);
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

}  // namespace
}  // namespace vornic::testing
