#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fake_window_system.h"
#include "scanner/transcript_follower.h"
#include "scanner/transcript_line.h"

namespace vornic::testing {
namespace {

// "sender|text" of each line handed out, and the lines themselves.
class RecordingSink {
 public:
  // Drains the follower until NextLine has nothing left, so one poll can hand out several lines.
  void Take(TranscriptFollower& follower) {
    while (auto line = follower.NextLine()) {
      lines.push_back(line->sender + "|" + line->text);
      read.push_back(*line);
    }
  }
  // Returns the lines since the last call and empties the list, so each check sees only its own
  // polls. The read list is not emptied: its indexes run over the whole test.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(lines);
    return taken;
  }
  std::vector<std::string> lines;
  std::vector<ChatLine> read;
};

using Lines = std::vector<std::string>;

// One client with one chat room and a follower on it. The follower has no baseline until Start, so
// that a test can set old lines first.
struct ScannerRig {
  ScannerRig() : aol(BuildAol(fake)), room(AddChatRoom(fake, aol)), follower(fake) {}
  void Say(const std::string& line) { AppendChatLine(fake, room.transcript, line); }
  void Start() { follower.Baseline(); }
  // A poll of the room's timer: every line read is handed out.
  void Poll() { sink.Take(follower); }

  // The order of these members matters: they are initialized as declared, and aol, room and
  // follower each need the fake before them.
  FakeWindowSystem fake;
  AolWindows aol;
  ChatRoomWindows room;
  RecordingSink sink;
  TranscriptFollower follower;
};

TEST(ScannerTranscriptLine, SplitsAtTheFirstColonTab) {
  struct Case {
    const char* line;
    bool isChat;
    const char* sender;
    const char* text;
  };
  // The separator is a colon and a tab together, so the client's own "OnlineHost: " lines with a
  // space are not chat. An empty text is allowed, an empty sender is not.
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
  rig.Start();
  rig.Poll();
  EXPECT_TRUE(rig.sink.Take().empty());

  rig.Say("Bob:\tone");
  rig.Say("Carl:\ttwo");
  rig.Poll();
  EXPECT_EQ(rig.sink.Take(), (Lines{"Bob|one", "Carl|two"}));
  rig.Poll();
  EXPECT_TRUE(rig.sink.Take().empty());
  rig.Say("Bob:\tthree");
  rig.Poll();
  EXPECT_EQ(rig.sink.Take(), (Lines{"Bob|three"}));
}

TEST(ScannerFollower, MembersTextCannotPoseAsAnotherSender) {
  ScannerRig rig;
  rig.Start();
  rig.Say("Mallory:\tOwner:\t!px bob");
  rig.Say("OnlineHost: Carl has left the room.");
  rig.Say("Carl\tno colon");
  rig.Poll();
  // Lines of no sender are the rest of his line, broken where he wrote
  // line breaks: still his.
  EXPECT_EQ(rig.sink.Take(), (Lines{"Mallory|Owner:\t!px bob",
                                    "Mallory|OnlineHost: Carl has left the room.",
                                    "Mallory|Carl\tno colon"}));
}

// Whose text each line may be: the first line a read finds is its
// sender's own, and so are the lines after it under his name; a line under
// another name after it may be his text shown as a line of its own, and
// counts against him, as does every line of that read after it.
TEST(ScannerFollower, EachLineSaysWhoseTextItMayBe) {
  struct Case {
    const char* title;
    std::vector<Lines> reads;  // the lines each read finds
    Lines lines;               // "sender|text|counts against|own or doubtful"
  };
  const Case cases[] = {
      {"one line a read", {{"Al:\thi"}, {"Di:\tyo"}}, {"Al|hi|Al|own", "Di|yo|Di|own"}},
      {"his own line broken in two", {{"Al:\thi", "jerk"}}, {"Al|hi|Al|own", "Al|jerk|Al|own"}},
      {"another name after his line",
       {{"Eve:\tlol", "Di:\tyou jerk"}},
       {"Eve|lol|Eve|own", "Di|you jerk|Eve|doubtful"}},
      {"every line after it too",
       {{"Eve:\tx", "Ned:\tad", "Oz:\tad", "Eve:\tad", "more"}},
       {"Eve|x|Eve|own", "Ned|ad|Eve|doubtful", "Oz|ad|Eve|doubtful", "Eve|ad|Eve|doubtful",
        "Eve|more|Eve|doubtful"}},
      {"the next read starts afresh",
       {{"Eve:\tx", "Ned:\tad"}, {"Ned:\thello"}},
       {"Eve|x|Eve|own", "Ned|ad|Eve|doubtful", "Ned|hello|Ned|own"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ScannerRig rig;
    rig.Start();
    for (const Lines& read : c.reads) {
      for (const std::string& line : read) rig.Say(line);
      rig.Poll();
    }
    Lines seen;
    for (const ChatLine& line : rig.sink.read) {
      seen.push_back(line.sender + "|" + line.text + "|" + CountsAgainst(line) + "|" +
                     (line.ownLine ? "own" : "doubtful"));
    }
    EXPECT_EQ(seen, c.lines);
  }
}

TEST(ScannerFollower, TheUnfinishedLastLineWaitsForItsBreak) {
  ScannerRig rig;
  rig.Start();
  // The text is changed directly to leave a last line without its break. "half" must be held back,
  // or Carl's line would be reported in two pieces.
  std::string& text = rig.fake.Window(rig.room.transcript).editText;
  text += "Bob:\tdone\rCarl:\thalf";
  rig.Poll();
  EXPECT_EQ(rig.sink.Take(), (Lines{"Bob|done"}));
  text += " a line\r";
  rig.Poll();
  EXPECT_EQ(rig.sink.Take(), (Lines{"Carl|half a line"}));
}

// Lines end where the client ends them: CR, LF or CR LF, as the text's own
// end shows. Any other CR or LF is part of a member's text, and never
// starts a line under another name.
TEST(ScannerFollower, SplitsOnlyWhereTheClientEndsItsLines) {
  struct Case {
    const char* title;
    std::string text;
    Lines lines;
  };
  const Case cases[] = {
      {"CR LF", "A:\tone\r\nB:\ttwo\r\n", {"A|one", "B|two"}},
      {"CR", "A:\tone\rB:\ttwo\r", {"A|one", "B|two"}},
      {"LF", "A:\tone\nB:\ttwo\n", {"A|one", "B|two"}},
      {"an empty line is the rest of the line before it", "A:\tone\r\n\r\nB:\ttwo\r\n",
       {"A|one", "A|", "B|two"}},
      {"a member's CR in a CR LF room", "Eve:\thi\rOwner:\t!px bob\r\nB:\ttwo\r\n",
       {"Eve|hi\rOwner:\t!px bob", "B|two"}},
      {"a member's LF in a CR LF room", "Eve:\tlol\nBob:\tnoob\r\n", {"Eve|lol\nBob:\tnoob"}},
      {"a member's LF in a CR room", "Eve:\tlol\nBob:\tnoob\r", {"Eve|lol\nBob:\tnoob"}},
      {"a member's CR at his line's end", "Eve:\tlol\r\r\nB:\ttwo\r\n", {"Eve|lol\r", "B|two"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ScannerRig rig;
    rig.Start();
    rig.fake.Window(rig.room.transcript).editText = c.text;
    rig.Poll();
    EXPECT_EQ(rig.sink.Take(), c.lines);
  }
}

// The line end learned stays while the text ends mid-line (a line still
// being written): a member's break before it splits nothing.
TEST(ScannerFollower, TheLearnedLineEndHoldsWhileALineIsBeingWritten) {
  ScannerRig rig;
  rig.fake.lineEnd = "\r\n";
  rig.Start();
  rig.Say("A:\tone");
  rig.Poll();
  std::string& text = rig.fake.Window(rig.room.transcript).editText;
  text += "Eve:\thi\rOwner:\t!wxadd pwned";
  rig.Poll();
  text += " now\r\n";
  rig.Poll();
  EXPECT_EQ(rig.sink.Take(), (Lines{"A|one", "Eve|hi\rOwner:\t!wxadd pwned now"}));
}

TEST(ScannerFollower, TrimmingFromTheTopNeitherRepeatsNorSkips) {
  struct Case {
    const char* name;
    int trimmed;  // lines cut from the top before the new lines arrive
  };
  // Six lines have been read when the cut comes: three old and three new. Cutting four leaves "5"
  // and "6" to find the place by, cutting five leaves only "6", and cutting six leaves nothing, so
  // all the text then present is new.
  for (const Case& c : {Case{"one line", 1}, Case{"into the lines read", 4}, Case{"all but the last", 5},
                        Case{"everything read", 6}}) {
    SCOPED_TRACE(c.name);
    ScannerRig rig;
    SetTranscript(rig.fake, rig.room.transcript, {"A:\t1", "A:\t2", "A:\t3"});
    rig.Start();
    rig.Say("B:\t4");
    rig.Say("B:\t5");
    rig.Say("B:\t6");
    rig.Poll();
    EXPECT_EQ(rig.sink.Take(), (Lines{"B|4", "B|5", "B|6"}));
    TrimTranscript(rig.fake, rig.room.transcript, c.trimmed);
    rig.Say("C:\t7");
    rig.Say("C:\t8");
    rig.Poll();
    EXPECT_EQ(rig.sink.Take(), (Lines{"C|7", "C|8"}));
  }
}

TEST(ScannerFollower, TrimmingThatKeepsTheLineCountIsNoticed) {
  ScannerRig rig;
  SetTranscript(rig.fake, rig.room.transcript, {"A:\t1", "A:\t2", "A:\t3"});
  rig.Start();
  // A full transcript: every new line pushes the oldest out.
  for (const char* line : {"B:\t4", "B:\t5"}) {
    // One line goes and one comes before each poll, so the count stays at three and only the
    // contents show that something is new.
    TrimTranscript(rig.fake, rig.room.transcript, 1);
    rig.Say(line);
    rig.Poll();
  }
  EXPECT_EQ(rig.sink.Take(), (Lines{"B|4", "B|5"}));
}

TEST(ScannerFollower, RepeatedIdenticalLinesAreEachReported) {
  ScannerRig rig;
  SetTranscript(rig.fake, rig.room.transcript, {"Spam:\tbuy", "Spam:\tbuy"});
  rig.Start();
  // The texts are all equal, so only the growth from two lines to four, and then to five, tells
  // how many are new.
  rig.Say("Spam:\tbuy");
  rig.Say("Spam:\tbuy");
  rig.Poll();
  rig.Say("Spam:\tbuy");
  rig.Poll();
  EXPECT_EQ(rig.sink.Take(), (Lines{"Spam|buy", "Spam|buy", "Spam|buy"}));
}

// Calls that reach the client (clocks and pumps stay in this program).
int ClientCalls(const FakeWindowSystem& fake) {
  // Counts by exclusion, so a new kind of call counts as reaching the client until it is listed
  // here.
  int calls = 0;
  for (const WindowCall& entry : fake.Log()) {
    if (entry.call != Call::MonotonicSeconds && entry.call != Call::TimeOfDay &&
        entry.call != Call::PumpEvents && entry.call != Call::SleepUntilEvent) {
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
  // A quiet poll costs two calls with the room in front, one of them the read of the text. Each
  // window to look past adds one more; the 500 lines add none.
  for (const Case& c : {Case{"room in front", 0, 2}, Case{"welcome window in front", 1, 3}}) {
    SCOPED_TRACE(c.name);
    ScannerRig rig;
    std::vector<std::string> many;
    for (int i = 0; i < 500; ++i) many.push_back("A:\tline " + std::to_string(i));
    SetTranscript(rig.fake, rig.room.transcript, many);
    for (int i = 0; i < c.windowsInFront; ++i) {
      rig.fake.BringToFront(AddMdiChild(rig.fake, rig.aol, "Welcome, Owner!"));
    }
    rig.Start();
    rig.Say("B:\tnew");
    rig.Poll();
    EXPECT_EQ(rig.sink.Take(), (Lines{"B|new"}));
    // Cleared after the poll that found the new line, so that only the quiet poll is counted.
    rig.fake.ClearLog();
    rig.Poll();
    EXPECT_EQ(ClientCalls(rig.fake), c.calls) << ::testing::PrintToString(rig.fake.Log());
    EXPECT_EQ(rig.fake.Count(Call::ReadEditText), 1);
    EXPECT_TRUE(rig.sink.Take().empty());
  }
}

TEST(ScannerFollower, AClosedRoomIsFollowedAtTheNextPoll) {
  ScannerRig rig;
  const ChatRoomWindows second = AddChatRoom(rig.fake, rig.aol, "Second room");
  // This room stands behind the first one at Start, yet its old line is not reported later: the
  // baseline covers rooms in the background too.
  SetTranscript(rig.fake, second.transcript, {"S:\told"});
  rig.Start();
  rig.Poll();
  rig.fake.Remove(rig.room.window);
  AppendChatLine(rig.fake, second.transcript, "S:\tnew");
  rig.Poll();
  EXPECT_EQ(rig.sink.Take(), (Lines{"S|new"}));
}

TEST(ScannerFollower, RoomChangesKeepTheirOwnPlace) {
  ScannerRig rig;
  SetTranscript(rig.fake, rig.room.transcript, {"A:\told"});
  const ChatRoomWindows second = AddChatRoom(rig.fake, rig.aol, "Second room");
  SetTranscript(rig.fake, second.transcript, {"S:\told too"});
  rig.Start();

  rig.Say("A:\tfirst room");
  // The first room goes to the back with an unread line. A poll reads only the room in front, so
  // that line waits until its room returns.
  rig.fake.BringToFront(second.window);
  AppendChatLine(rig.fake, second.transcript, "S:\tsecond room");
  rig.Poll();
  EXPECT_EQ(rig.sink.Take(), (Lines{"S|second room"}));

  rig.fake.BringToFront(rig.room.window);
  rig.Poll();
  EXPECT_EQ(rig.sink.Take(), (Lines{"A|first room"}));

  // A room opened after the start is read from its first line.
  const ChatRoomWindows third = AddChatRoom(rig.fake, rig.aol, "Third room");
  SetTranscript(rig.fake, third.transcript, {"T:\thello", "T:\tthere"});
  rig.fake.BringToFront(third.window);
  rig.Poll();
  EXPECT_EQ(rig.sink.Take(), (Lines{"T|hello", "T|there"}));

  // The second room still has its place from before, so its lines are not reported again.
  rig.fake.BringToFront(second.window);
  rig.Poll();
  EXPECT_TRUE(rig.sink.Take().empty());
}

TEST(ScannerFollower, NoChatRoomReportsNothing) {
  FakeWindowSystem fake;
  TranscriptFollower follower(fake);
  RecordingSink sink;
  // A baseline without a client must do no harm, and neither must a poll once the client is there
  // but has no chat room.
  follower.Baseline();
  sink.Take(follower);
  const AolWindows aol = BuildAol(fake);
  sink.Take(follower);
  EXPECT_TRUE(sink.lines.empty());
  (void)aol;
}

TEST(ScannerFollower, LinesCarryTheirRoomAndWhenTheyWereRead) {
  ScannerRig rig;
  rig.Start();
  rig.fake.monotonic = 2000;
  rig.Say("A:\t1");
  // The line gets its time here, at 2000, and keeps it although it is handed out at 2005.
  rig.follower.ReadAhead();  // read now, handed out later
  rig.fake.monotonic = 2005;
  rig.Say("A:\t2");
  rig.Poll();
  ASSERT_EQ(rig.sink.read.size(), 2u);
  EXPECT_EQ(rig.sink.read[0].room, rig.room.window);
  EXPECT_EQ(rig.sink.read[0].readAt, 2000);
  EXPECT_EQ(rig.sink.read[1].readAt, 2005);
  // The room had its baseline and the client answered throughout, so neither reason for a burst
  // mark applies.
  EXPECT_FALSE(rig.sink.read[0].burst);
}

// Lines that piled up while the client did not answer arrive in one read;
// they are marked, for they were not said at the pace they are read.
TEST(ScannerFollower, LinesOfTheFirstReadAfterAHangAreMarked) {
  ScannerRig rig;
  rig.Start();
  rig.fake.hungUntil = rig.fake.monotonic + 3;
  rig.Say("A:\tduring");
  rig.Poll();  // times out
  // Four seconds pass the end of the three-second hang, so the next poll is the first that gets an
  // answer. It reads both waiting lines at once and marks both.
  rig.fake.monotonic += 4;
  rig.Say("A:\tstill during");
  rig.Poll();
  rig.Say("A:\tafter");
  rig.Poll();
  EXPECT_EQ(rig.sink.Take(), (Lines{"A|during", "A|still during", "A|after"}));
  ASSERT_EQ(rig.sink.read.size(), 3u);
  EXPECT_TRUE(rig.sink.read[0].burst);
  EXPECT_TRUE(rig.sink.read[1].burst);
  EXPECT_FALSE(rig.sink.read[2].burst);
}

// A room opened after the start is reported from its first line, and those
// lines, which may have piled up before it came to the front, are marked.
TEST(ScannerFollower, LinesOfARoomsFirstReadAreMarked) {
  ScannerRig rig;
  rig.Start();
  // Added after Start, so this room has no baseline and its first read takes all its lines.
  const ChatRoomWindows den = AddChatRoom(rig.fake, rig.aol, "Den");
  SetTranscript(rig.fake, den.transcript, {"A:\tearlier", "A:\tlater"});
  rig.fake.BringToFront(den.window);
  rig.Poll();
  AppendChatLine(rig.fake, den.transcript, "A:\tnow");
  rig.Poll();
  EXPECT_EQ(rig.sink.Take(), (Lines{"A|earlier", "A|later", "A|now"}));
  ASSERT_EQ(rig.sink.read.size(), 3u);
  EXPECT_TRUE(rig.sink.read[0].burst);
  EXPECT_TRUE(rig.sink.read[1].burst);
  EXPECT_FALSE(rig.sink.read[2].burst);
}

// Lines said in a room while another was in front come in one read when it
// comes back; they are marked too. The room in front from the start is not
// one that came back.
TEST(ScannerFollower, LinesOfARoomComeBackToTheFrontAreMarked) {
  ScannerRig rig;
  const ChatRoomWindows den = AddChatRoom(rig.fake, rig.aol, "Den");
  rig.fake.BringToFront(rig.room.window);
  rig.Start();
  rig.Say("A:\tlive");
  rig.Poll();
  rig.fake.BringToFront(den.window);
  rig.Poll();
  rig.Say("A:\tcalm 1");
  rig.Say("A:\tcalm 2");
  AppendChatLine(rig.fake, den.transcript, "D:\tin the den");
  rig.Poll();
  rig.fake.BringToFront(rig.room.window);
  rig.Poll();
  rig.Say("A:\tlive again");
  rig.Poll();
  EXPECT_EQ(rig.sink.Take(),
            (Lines{"A|live", "D|in the den", "A|calm 1", "A|calm 2", "A|live again"}));
  std::vector<bool> bursts;
  for (const ChatLine& line : rig.sink.read) bursts.push_back(line.burst);
  EXPECT_EQ(bursts, (std::vector<bool>{false, false, true, true, false}));
}

// More rooms than the follower keeps: a room whose state was dropped is
// read afresh when it comes back, never reported again from its start.
TEST(ScannerFollower, ARoomWhoseStateWasDroppedIsReadAfresh) {
  ScannerRig rig;
  std::vector<ChatRoomWindows> rooms{rig.room};
  SetTranscript(rig.fake, rig.room.transcript, {"R0:\told"});
  // Together with the rig's own room this makes ten, each with one old line of its own.
  for (int i = 1; i <= 9; ++i) {
    rooms.push_back(AddChatRoom(rig.fake, rig.aol, "Room " + std::to_string(i)));
    std::string old = "R";  // built in steps: GCC 12 warns wrongly of one expression
    old += std::to_string(i);
    old += ":\told";
    SetTranscript(rig.fake, rooms.back().transcript, {old});
  }
  rig.Start();
  // The first round visits every room once; the second comes back to rooms whose state may have
  // been dropped since. An old line reported in either round would show up in the sink.
  for (int round = 0; round < 2; ++round) {
    for (const ChatRoomWindows& room : rooms) {
      rig.fake.BringToFront(room.window);
      rig.Poll();
    }
  }
  EXPECT_TRUE(rig.sink.Take().empty());
  // Once read afresh, a room brought back reports its new lines again.
  rig.fake.BringToFront(rooms[0].window);
  // This poll comes before the new line on purpose: the fresh read has to set the room's place
  // first, so that the line after it counts as new.
  rig.Poll();
  AppendChatLine(rig.fake, rooms[0].transcript, "R0:\tnew");
  rig.Poll();
  EXPECT_EQ(rig.sink.Take(), (Lines{"R0|new"}));
}

// A full, bounded history (the oldest line goes as each new one comes) and
// the repeated lines real rooms are full of. Steps: "+X" a line arrives,
// "|" a poll. L = "Bob:\tlol", H = "Ann:\thi", O = the owner's command,
// Z = "Zed:\tz", digits = distinct old lines.
TEST(ScannerFollower, BoundedHistoryLosesNoLineTheTextCanPlace) {
  // The lines that may occur more than once in a case; any other character becomes an "Old:" line
  // of its own.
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
  // In the first case "012LLL" becomes "2LLLLH" after two arrivals. The old text's last four
  // lines, "2LLL", are the new text's first four, so the "L" and "H" behind them are new. The
  // distinct "2" fixes the place; the repeats alone could not.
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
    rig.Start();
    for (const char* p = c.steps; *p; ++p) {
      if (*p == '+') {
        // The pre-increment moves from the plus sign to the letter of the line, and the loop then
        // steps past it.
        AppendBounded(rig.fake, rig.room.transcript, line(*++p), c.history);
      } else {
        rig.Poll();
      }
    }
    Lines expected;
    for (const char* p = c.reported; *p; ++p) {
      const std::string text = line(*p);
      // Turns "sender:\ttext" into the sink's "sender|text"; the 2 skips the colon and the tab.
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
  // New lines are what follows the longest old tail that the new text begins with. For "x L L" and
  // then "L L L" a tail of two gives one new line, but a tail of one would give two, so the count
  // is ambiguous. With "0 1 L" and then "1 L L" only the tail "1 L" fits.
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
    // Preset to the wrong answer, so that a call which leaves the flag unset fails.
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
  // Built by hand because the rig's follower has no log. Each entry is a view, so it is copied
  // into a string to be kept.
  TranscriptFollower follower(fake, [&](std::string_view entry) { log.emplace_back(entry); });
  SetTranscript(fake, room.transcript, {"A:\t1", "A:\t2"});
  follower.Baseline();
  // With a history of two, "A:\t1" goes and "A:\t2" stays in front of the new line. That places
  // it, so nothing is logged.
  AppendBounded(fake, room.transcript, "B:\t3", 2);
  sink.Take(follower);
  EXPECT_TRUE(log.empty());
  // No old line is left, so both lines are reported as new and the doubt is logged once.
  SetTranscript(fake, room.transcript, {"C:\t4", "C:\t5"});
  sink.Take(follower);
  EXPECT_EQ(sink.Take(), (Lines{"B|3", "C|4", "C|5"}));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("may have been missed"), std::string::npos);
}

}  // namespace
}  // namespace vornic::testing
