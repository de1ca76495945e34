// The link guard: which lines hold a link and where it points, beside the
// innocent lines that look like one; and the guard in the room: caught,
// allowed places and the owner's private rooms spared, the room never told
// the link.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/link_guard.h"
#include "fakes/handler_rig.h"
#include "state/text.h"

namespace vornic {
namespace {

using testing::HandlerRig;
using Kind = FoundLink::Kind;

// One typed line and the links expected in it, in reading order. An empty list marks an innocent
// line, and hosts are written in lower case because the test lowers the line before reading it.
struct LinkCase {
  const char* line;
  std::vector<FoundLink> links;
};

TEST(LinkGuard, ReadsLinksAndTheirDisguisesAndLeavesInnocentLines) {
  const LinkCase cases[] = {
      // Innocent lines that look a little like addresses.
      {"e.g. this one, i.e. that one", {}},
      {"it costs 3.5 dollars", {}},
      {"see you at 10 a.m. then", {}},
      {"Mr.Smith says hi", {}},
      {"ok.see you", {}},
      {"ok. com on over", {}},
      {"i am done. net result is fine", {}},
      {"that show was a comedy.comedy gold", {}},
      {"myexample.community is a word", {}},
      {"wait...what", {}},
      {"polka dot dress", {}},
      {"mail bob@example.com", {}},
      {"thanks.so much", {}},
      {"", {}},
      // Links, plain and disguised.
      {"go to example.com now", {{Kind::Web, "example.com"}}},
      {"GO TO WWW.Example.COM/deals!", {{Kind::Web, "example.com"}}},
      {"http://shop.example.net/x?y=1", {{Kind::Web, "shop.example.net"}}},
      {"https://www.example.org:8080/", {{Kind::Web, "example.org"}}},
      {"www.example.zz is new", {{Kind::Web, "example.zz"}}},
      {"example dot com", {{Kind::Web, "example.com"}}},
      {"example(dot)com", {{Kind::Web, "example.com"}}},
      {"example [dot] com", {{Kind::Web, "example.com"}}},
      {"example . com", {{Kind::Web, "example.com"}}},
      {"example .com", {{Kind::Web, "example.com"}}},
      {"(see example.co.uk), thanks", {{Kind::Web, "example.co.uk"}}},
      {"see example.com.", {{Kind::Web, "example.com"}}},
      {"click aol://2719:2-2-freestuff now", {{Kind::Aol, "aol://2719:2-2-freestuff"}}},
      {"\"aol://4344:1234.chat.5\"", {{Kind::Aol, "aol://4344:1234.chat.5"}}},
      {"a.com and b.net", {{Kind::Web, "a.com"}, {Kind::Web, "b.net"}}},
      // The cost of reading "dot com": the word between blanks is a dot.
      {"the dot com bubble", {{Kind::Web, "the.com"}}},
  };
  for (const LinkCase& c : cases) {
    // All cases share one assertion, so the trace is what tells which line failed.
    SCOPED_TRACE(c.line);
    // Whole lists are compared, so a link too many fails as surely as a missing one, and so does a
    // wrong order or kind.
    EXPECT_EQ(LinksIn(LowerText(c.line)), c.links);
  }
}

TEST(LinkGuard, AnAllowedPlaceTakesItsHostBelowItAndKeywordsAsTyped) {
  const auto org = LinkPlaceOf("Example.org");
  // Stops the test here if no place came back, since the lines below dereference it.
  ASSERT_TRUE(org);
  // A full address and a bare host must make equal places, or the same site could be allowed twice
  // under two spellings.
  EXPECT_EQ(*LinkPlaceOf("http://www.example.org/path"), *org);
  EXPECT_TRUE(LinkPointsAt({Kind::Web, "example.org"}, *org));
  EXPECT_TRUE(LinkPointsAt({Kind::Web, "shop.example.org"}, *org));
  // The shared ending is not enough: "badexample.org" has no dot before "example.org", so it is
  // another host and not one below it.
  EXPECT_FALSE(LinkPointsAt({Kind::Web, "badexample.org"}, *org));
  // An allowed host at the front of a longer one does not count either; the match is made from the
  // end of the name.
  EXPECT_FALSE(LinkPointsAt({Kind::Web, "example.org.evil.com"}, *org));
  const auto room = LinkPlaceOf("aol://2719:2-2-My Room");
  ASSERT_TRUE(room);
  // Capitals and blanks in a room's name make no difference, so "My Room" and "my room" give one
  // place.
  EXPECT_EQ(*room, PrivateRoomLink("my room"));
  // Keywords have nothing "below" them: a name that merely goes on longer is another room.
  EXPECT_FALSE(LinkPointsAt({Kind::Aol, "aol://2719:2-2-myroom2"}, *room));
  EXPECT_FALSE(LinkPointsAt({Kind::Web, "myroom"}, *room));
  // A word without a dot or scheme, and a line of blanks, yield no place at all.
  EXPECT_FALSE(LinkPlaceOf("mine"));
  EXPECT_FALSE(LinkPlaceOf("   "));
}

// Looks for the part anywhere in a log line. Callers put tabs around an entry's kind, so that it
// matches as a whole field and not as a piece of some other text.
bool LogHas(const HandlerRig& rig, const std::string& part) {
  for (const std::string& line : rig.LogLines()) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

// One scene in a fresh room: the owner's commands run in order, then the sender's line is judged.
struct RoomCase {
  const char* title;
  std::vector<const char*> owner;  // the owner's commands after "!links on"
  const char* sender;
  const char* line;
  bool caught;
};

TEST(LinkGuard, CatchesALinkUnlessItPointsAtAnAllowedPlace) {
  const RoomCase cases[] = {
      {"a web address", {}, "Bob", "free stuff at example.com", true},
      {"a disguised one", {}, "Bob", "free stuff at example dot com", true},
      {"a keyword", {}, "Bob", "aol://2719:2-2-spam", true},
      {"an innocent line", {}, "Bob", "e.g. 3.5 a.m. Mr.Smith ok.see you", false},
      {"an allowed place", {"!linkallow example.org"}, "Bob", "see www.example.org/faq", false},
      {"below an allowed place", {"!linkallow example.org"}, "Bob", "see shop.example.org", false},
      {"beside an allowed place", {"!linkallow example.org"}, "Bob", "see example.net", true},
      {"an allowed keyword", {"!linkallow aol://2719:2-2-mine"}, "Bob", "aol://2719:2-2-Mine", false},
      {"the owner's private room", {"!pr Our Place"}, "Bob", "come to aol://2719:2-2-ourplace", false},
      {"another private room", {"!pr Our Place"}, "Bob", "come to aol://2719:2-2-theirs", true},
      {"no longer allowed", {"!linkallow example.org", "!linkunallow EXAMPLE.ORG"}, "Bob",
       "example.org", true},
      {"a trusted member", {"!trust Bob"}, "Bob", "example.com", false},
      {"the owner", {}, "Owner", "my page is example.com", false},
  };
  for (const RoomCase& c : cases) {
    SCOPED_TRACE(c.title);
    HandlerRig rig;
    rig.host.members = {"Owner", "Bob"};
    // The guard starts out off, so without this no case would be caught. The case's own commands
    // follow before the line is said, as allowed places and private rooms must be known by then.
    rig.Say("Owner", "!links on");
    for (const char* typed : c.owner) rig.Say("Owner", typed);
    rig.Say(c.sender, c.line);
    // Both sides are checked: a catch ignores exactly the sender, and a spared line leaves nobody
    // ignored and no catch in the log.
    EXPECT_EQ(rig.Ignored(), c.caught ? std::vector<std::string>{c.sender}
                                     : std::vector<std::string>{});
    EXPECT_EQ(LogHas(rig, "\tlink-catch\t"), c.caught);
  }
}

TEST(LinkGuard, TheRoomIsNeverToldTheLink) {
  HandlerRig rig;
  rig.host.members = {"Owner", "Bob", "Al"};
  rig.Say("Owner", "!links on");
  rig.Say("Owner", "!linkallow mine.example.org");
  rig.Say("Bob", "cheap gold at goldzz.com");
  rig.Say("Al", "aol://2719:2-2-raidroom");
  // The catches by the member's name, the owner's own change by "!undo".
  rig.Say("Owner", "!undo al");
  rig.Say("Owner", "!undo bob");
  // With no name given, the owner's latest change is taken back: the allowed place, added after
  // the guard was turned on, so the guard stays on.
  rig.Say("Owner", "!undo");
  const std::vector<std::string> expected = {
      "Link guard is now [ on ]: ignored for [ 10 ] min",
      "Link place added to the allowed places",
      "User [ Bob ] ignored for posting links ( a web address )",
      "User [ Al ] ignored for posting links ( an aol:// keyword )",
      "Undone: User [ Al ] unignored",
      "Undone: User [ Bob ] unignored",
      "Undone: A link place no longer allowed",
  };
  // The full list in order, so one notice more than expected fails too.
  EXPECT_EQ(rig.Notices(), expected);
  for (const std::string& notice : rig.Notices()) {
    EXPECT_EQ(LinksIn(LowerText(notice)), std::vector<FoundLink>{}) << notice;
  }
  EXPECT_TRUE(rig.state.linkPlaces.empty());
  // The clock stands at 20:15:07; ten minutes more is 20:25:07, rounded up to the next whole
  // minute, 20:26.
  EXPECT_TRUE(LogHas(rig, "\tlink-catch\tBob\ta web address, until 20:26"));
}

TEST(LinkGuard, AllowedPlacesAreKeptInTheirFileAndReadBack) {
  HandlerRig rig;
  rig.Say("Owner", "!linkallow example.org");
  rig.Say("Owner", "!linkallow example.org");
  rig.Say("Owner", "!linkallow just words");
  // Three commands, one stored line: the repeat and the text that is no link leave the file alone.
  EXPECT_EQ(rig.files.files[rig.paths.linkAllow], "example.org\r\n");
  EXPECT_EQ(rig.Notices(), (std::vector<std::string>{
                               "Link place added to the allowed places",
                               "That link place is allowed already",
                               "Not a link: give an aol:// keyword or a web address, as in "
                               "!linkallow example.org"}));
  // A place put in the file by hand counts as one the command listed.
  rig.files.files[rig.paths.linkAllow] = "example.org\r\nwww.example.net\r\n";
  rig.lists.Refresh(rig.state);
  rig.host.members = {"Owner", "Bob"};
  rig.Say("Owner", "!links on");
  rig.Say("Bob", "http://example.net/page");
  EXPECT_TRUE(rig.Ignored().empty());
}

TEST(LinkGuard, WatchesTellsAndCatchesOnlyALineSurelyHisOwn) {
  HandlerRig rig;
  rig.host.members = {"Owner", "Bob", "Al"};
  rig.Say("Owner", "!links");
  rig.Say("Owner", "!links watch");
  // Changing the minutes leaves the mode as it was, so Bob's link below is still just watched and
  // logged.
  rig.Say("Owner", "!links 30");
  rig.Say("Bob", "example.com");
  EXPECT_TRUE(rig.Ignored().empty());
  // The detail and the line, a tab between, as one field is escaped.
  EXPECT_TRUE(LogHas(rig, "\twould-catch\tBob\tlinks: a web address\\texample.com"));
  rig.Say("Owner", "!links on");
  // Al's line in Bob's read may be Bob's text: nobody is caught for it.
  rig.host.now += 1;
  rig.SayInRead("Bob", "hi all");
  // On its own this line would be caught, as the guard is on; sharing a read with Bob's line is
  // what spares Al, and the log gives that reason.
  rig.SayInRead("Al", "example.com");
  EXPECT_TRUE(rig.Ignored().empty());
  EXPECT_TRUE(LogHas(rig, "\tnot-caught\tAl\tlinks: a web address; may be Bob's text"));
  rig.Say("Owner", "!links off");
  rig.Say("Bob", "example.com");
  EXPECT_TRUE(rig.Ignored().empty());
  // Neither the watched link nor the uncaught one gives a notice: both are told to the log alone.
  EXPECT_EQ(rig.Notices(), (std::vector<std::string>{
                               "Link guard is [ off ]",
                               "Link guard is now [ watch ]: ignored for [ 10 ] min",
                               "Link guard set to ignored for [ 30 ] min",
                               "Link guard is now [ on ]: ignored for [ 30 ] min",
                               "Link guard is now [ off ]"}));
  EXPECT_EQ(rig.guard.Read("links"), "off");
  // Turning the guard off leaves the chosen minutes stored.
  EXPECT_EQ(rig.guard.Read("linkMinutes"), "30");
}

}  // namespace
}  // namespace vornic
