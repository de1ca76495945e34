// Micro benchmarks of the per-line work: the chat-line handler with word-x
// on and both lists holding N entries (a member's line that matches none of
// them, so every pass runs to the end), the echo test against the notices
// awaiting their echoes, and the pattern test on long lines.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "commands/echo_filter.h"
#include "commands/wildcard_match.h"
#include "commands/wordx_in_lines.h"
#include "fakes/handler_rig.h"

namespace {

using vornic::testing::HandlerRig;

void FillLists(HandlerRig& rig, int entries) {
  for (int i = 0; i < entries; ++i) {
    rig.state.wordList.push_back("badword" + std::to_string(i));
    rig.state.permiList.push_back("Member" + std::to_string(i));
  }
  rig.state.wordxEnabled = true;
}

void BM_HandleMemberLine(benchmark::State& state) {
  HandlerRig rig;
  FillLists(rig, static_cast<int>(state.range(0)));
  const std::string text = "hello everyone, how is the room tonight? nothing to catch here";
  const vornic::ChatLine line{.room = rig.room, .sender = "Bob", .text = text};
  for (auto _ : state) rig.handler.OnChatLine(line);
  if (!rig.host.posted.empty()) state.SkipWithError("the line was caught");
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_HandleMemberLine)->Arg(10)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

// The permi-x pass over range(0) entries for a member's line that none
// catches: every entry exact (range(1) 0) beside one in ten a pattern (1),
// half of them "Troll7*", half "~Troll7" read as word-x reads. The pattern
// entries are read at the first line, as after a change of the list. The
// same member speaking (range(2) 0), or a name never seen at each line (1:
// a raid of new names, each read against every pattern).
void BM_PermiPass(benchmark::State& state) {
  HandlerRig rig;
  const auto entries = static_cast<int>(state.range(0));
  for (int i = 0; i < entries; ++i) {
    const std::string n = std::to_string(i);
    const bool pattern = state.range(1) == 1 && i % 10 == 9;
    rig.state.permiList.push_back(!pattern ? "Member" + n
                                  : i % 20 == 9 ? "Troll" + n + "*"
                                                : "~Troll" + n);
  }
  vornic::ChatLine line{.room = rig.room, .sender = "Bob", .text = "hello everyone"};
  std::vector<std::string> names;
  for (int i = 0; i < 5000; ++i) names.push_back("Raider" + std::to_string(i));
  std::size_t next = 0;
  for (auto _ : state) {
    if (state.range(2) == 1) line.sender = names[next++ % names.size()];
    rig.handler.OnChatLine(line);
  }
  if (!rig.host.posted.empty()) state.SkipWithError("the line was caught");
}
BENCHMARK(BM_PermiPass)->ArgsProduct({{10, 1000, 10000}, {0, 1}, {0, 1}});

// An owner's command line: the sixteen command tests run, none posts.
void BM_HandleOwnerLine(benchmark::State& state) {
  HandlerRig rig;
  FillLists(rig, static_cast<int>(state.range(0)));
  const std::string text = "!nothing that is a command";
  const vornic::ChatLine line{.room = rig.room, .sender = "Owner", .text = text};
  for (auto _ : state) rig.handler.OnChatLine(line);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_HandleOwnerLine)->Arg(10)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

// A member's line of range(1) characters, caught by nothing, against
// word-x of range(0) entries (one in ten open at its end, "spam7*") and,
// for the words rule, 1,000 allowed words: the whole-line rule (range(2)
// 0) beside word-x inside lines (1). The matcher is built at the first
// line, as after a change of a list, and not again.
void BM_WordxLine(benchmark::State& state) {
  HandlerRig rig;
  const auto entries = static_cast<int>(state.range(0));
  for (int i = 0; i < entries; ++i) {
    rig.state.wordList.push_back((i % 10 == 9 ? "spam" : "badword") + std::to_string(i) +
                                 (i % 10 == 9 ? "*" : ""));
    rig.state.permiList.push_back("Member" + std::to_string(i));
  }
  for (int i = 0; i < 1000; ++i) rig.state.allowedWords.push_back("allowed" + std::to_string(i));
  rig.state.wordxEnabled = true;
  rig.state.wordxInLines = state.range(2) == 1 ? vornic::GuardMode::On : vornic::GuardMode::Off;
  // Plain words (range(3) 0), or words with digits and symbols that the
  // stand-ins read again (1).
  const std::string words = state.range(3) == 0
                                ? "hello everyone, how is the room tonight? nothing to catch here. "
                                : "call 555 0123 b4 7pm, it's $5 @ the door!! no 1 else. ";
  std::string text;
  while (text.size() < static_cast<std::size_t>(state.range(1))) text += words;
  text.resize(static_cast<std::size_t>(state.range(1)));
  const vornic::ChatLine line{.room = rig.room, .sender = "Bob", .text = text};
  for (auto _ : state) rig.handler.OnChatLine(line);
  if (!rig.host.posted.empty()) state.SkipWithError("the line was caught");
}
BENCHMARK(BM_WordxLine)->ArgsProduct({{10, 1000, 10000}, {20, 500}, {0, 1}, {0, 1}});

// Building the matcher for word-x of range(0) entries and 1,000 allowed
// words: what a change of either list costs the next line.
void BM_WordxBuild(benchmark::State& state) {
  vornic::StringList entries, allowed;
  for (int i = 0; i < state.range(0); ++i) entries.push_back("badword" + std::to_string(i));
  for (int i = 0; i < 1000; ++i) allowed.push_back("allowed" + std::to_string(i));
  for (auto _ : state) benchmark::DoNotOptimize(vornic::WordxIndex(entries, allowed));
}
BENCHMARK(BM_WordxBuild)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A busy room's line with the guards off (arg 0), the flood guard on (1),
// the flood and the repeat guard on (2), every guard on (3: the link,
// capitals, mention and look-alike guards too, with 10 trusted members and
// one permi-x entry in ten a pattern), or every guard on with strikes and
// raid mode on auto (4): 23 members taking turns, ten lines a second, none
// of them flooding, saying a line again within two minutes, posting a link,
// shouting, naming five members (each line names one, now and then with a
// dot in it) or posing, lists of 100 entries. The differences are the
// guards' costs per line.
void BM_BusyRoomLine(benchmark::State& state) {
  HandlerRig rig;
  FillLists(rig, 100);
  if (state.range(0) >= 1) rig.Say("Owner", "!flood on");
  if (state.range(0) >= 2) rig.Say("Owner", "!repeat on");
  if (state.range(0) >= 3) {
    for (const char* typed : {"!links on", "!caps on", "!mentions on"}) rig.Say("Owner", typed);
    rig.Say("Owner", "!lookalike on");
    for (int i = 0; i < 10; ++i) rig.state.trustedNames.push_back("Regular" + std::to_string(i));
    for (std::size_t i = 9; i < rig.state.permiList.size(); i += 10) {
      rig.state.permiList[i] = (i % 20 == 9 ? "~Troll" : "Troll*") + std::to_string(i);
    }
  }
  if (state.range(0) >= 4) {
    rig.Say("Owner", "!strikes on");
    rig.Say("Owner", "!raid auto");
  }
  const std::size_t answers = rig.host.posted.size();
  std::vector<vornic::ChatLine> lines;
  for (int round = 0; round < 50; ++round) {
    for (int i = 0; i < 23; ++i) {
      const int number = round * 23 + i;
      // Every fourth line answers the member before, by name; every
      // seventh has a sentence's dot in it.
      std::string text = "a line of the room's usual chatter, number " + std::to_string(number);
      if (number % 4 == 0) text = "Member" + std::to_string(1000 + (i + 22) % 23) + ": " + text;
      if (number % 7 == 0) text += ". ok.see you";
      lines.push_back({.room = rig.room, .sender = "Member" + std::to_string(1000 + i),
                       .text = text});
    }
  }
  double readAt = rig.host.now;
  std::size_t next = 0;
  for (auto _ : state) {
    vornic::ChatLine& line = lines[next];
    readAt += 0.1;
    line.readAt = readAt;
    rig.handler.OnChatLine(line);
    next = (next + 1) % lines.size();
  }
  if (rig.host.posted.size() > answers) state.SkipWithError("a line was caught");
}
BENCHMARK(BM_BusyRoomLine)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4);

// A member's line tested against `range(0)` notices whose echoes have not
// come back (a flood answered line by line; at most EchoFilter::kCapacity):
// a short line, as most are, and one longer than every notice.
void BM_EchoFilterIsPending(benchmark::State& state, const char* text) {
  vornic::EchoFilter echoes;
  for (int i = 0; i < state.range(0); ++i) {
    std::string notice = "<b>\xC2\xBB\xC2\xBB\xC2\xBB User [ Member";
    notice += std::to_string(i);
    notice += " ] caught by permi-x</b>";
    echoes.Record(notice);
  }
  for (auto _ : state) benchmark::DoNotOptimize(echoes.IsPending(text));
  state.SetComplexityN(state.range(0));
}
BENCHMARK_CAPTURE(BM_EchoFilterIsPending, short_line, "lol")->Arg(16)->Arg(1024);
BENCHMARK_CAPTURE(BM_EchoFilterIsPending, long_line,
                  "hello everyone, how is the room tonight? nothing to catch here")
    ->Arg(16)
    ->Arg(1024);

// Patterns against a line of `range(0)` characters; the star patterns are
// the costly ones (text length x pattern length at worst).
void BM_WildcardMatch(benchmark::State& state, const char* pattern) {
  std::string text(static_cast<std::size_t>(state.range(0)), 'a');
  text += "b";
  for (auto _ : state) benchmark::DoNotOptimize(vornic::WildcardMatch(text, pattern));
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK_CAPTURE(BM_WildcardMatch, command, "!wxadd *")->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK_CAPTURE(BM_WildcardMatch, trailing_star, "a*")->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK_CAPTURE(BM_WildcardMatch, many_stars, "*a*a*a*a*a*a*a*a*c")->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK_CAPTURE(BM_WildcardMatch, sets, "*[a-z]?#[!b]*[xyz]")->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
