// What a member can make word-x inside lines cost: the worst lines of 500
// characters we could build, against entries made to be tried at every
// word (thousands sharing the first word "the", or the run-on "a*"), beside
// an ordinary line. The matcher alone, as the handler asks it (the line
// already lowered and decoded).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "commands/wordx_in_lines.h"
#include "state/text.h"

namespace {

// range(0) entries: a quarter "the wordN", a quarter "a* wordN", a quarter
// one word ("badwordN"), an eighth run on after ("spamN*") and an eighth
// before ("*botN"); and the words the lines below are made to tease.
vornic::StringList Entries(int count) {
  vornic::StringList entries = {"jerk", "ass", "god", "a$$hole", "f***"};
  for (int i = 0; static_cast<int>(entries.size()) < count; ++i) {
    const std::string n = std::to_string(i);
    switch (i % 8) {
      case 0: case 1: entries.push_back("the word" + n); break;
      case 2: case 3: entries.push_back("a* word" + n); break;
      case 4: case 5: entries.push_back("badword" + n); break;
      case 6: entries.push_back("spam" + n + "*"); break;
      case 7: entries.push_back("*bot" + n); break;
    }
  }
  return entries;
}

struct LineKind {
  const char* name;
  const char* words;  // repeated to 500 characters; "": distinct words made below
};
constexpr LineKind kLines[] = {
    // Words of everyday chat, none of them twice in a row of 500.
    {"ordinary",
     "hey everyone, how is the room tonight? i just got back from work and wanted to say hello "
     "before dinner. did anyone watch the game last night? my brother says the team played better "
     "than they did all season, but i missed the second half because the cable went out again. "
     "anyway, what are you all up to this weekend? we are thinking about driving to the lake if the "
     "weather holds, maybe taking the kids fishing. let me know if you have any good ideas for a "
     "rainy day too, thanks! see you all later on"},
    {"the the", "the "},
    {"aaa aaa", "aaa "},
    {"single letters", "a "},
    {"single letters in runs", "y o u j e r k y o u j e r k a s s y o u j e r k a s s g o d; "},
    {"stand-ins", "1|1|1|1 "},
    {"symbols", "$@!|$@!| a$$ 4$$ @$$ "},
    {"run together", "youjerkyoujerkassgodyoujerkyoujerkassgodyoujerkyoujerkassgodyou "},
    {"broken words", "sh.it aa.aa "},
    {"distinct broken words", ""},
    {"distinct stand-ins", ""},
    {"drawn out", "gooooood jeeeerk aaaaaaa "},
};

void BM_WordxWorstLine(benchmark::State& state) {
  const vornic::StringList entries = Entries(static_cast<int>(state.range(0)));
  vornic::StringList allowed;
  for (int i = 0; i < 1000; ++i) allowed.push_back("allowed" + std::to_string(i));
  const vornic::WordxIndex index(entries, allowed);
  const LineKind& kind = kLines[state.range(1)];
  std::string line;
  // Lines of no word twice, so that none is read only once: "ab.ac ad.ae
  // ...", or words of seven 1s and |s, each read eight ways.
  const std::string name = kind.name;
  for (int i = 0; line.size() < 500; ++i) {
    if (name == "distinct broken words") {
      for (const int k : {2 * i, 2 * i + 1}) {
        line += static_cast<char>('a' + k / 26 % 26);
        line += static_cast<char>('a' + k % 26);
        line += k % 2 == 0 ? '.' : ' ';
      }
    } else if (name == "distinct stand-ins") {
      for (int bit = 0; bit < 7; ++bit) line += (i >> bit & 1) ? '|' : '1';
      line += ' ';
    } else {
      line += kind.words;
    }
  }
  line.resize(500);
  const std::u32string lowered = vornic::DecodeUtf8(vornic::LowerText(line));
  state.SetLabel(kind.name);
  for (auto _ : state) benchmark::DoNotOptimize(index.Find(line, lowered));
}
BENCHMARK(BM_WordxWorstLine)
    ->ArgsProduct({{10, 1000, 10000}, benchmark::CreateDenseRange(0, std::size(kLines) - 1, 1)});

}  // namespace
