// The Lists window's model with long lists: the filter narrowing 10,000
// entries as the owner types (each key runs it once over the whole list),
// and the look after each turn when nothing changed.
#include <benchmark/benchmark.h>

#include <string>

#include "app/lists_model.h"

namespace {

vornic::StringList Names(int count) {
  vornic::StringList names;
  for (int i = 0; i < count; ++i) names.push_back("Member" + std::to_string(100000 + i));
  return names;
}

// One key of a filter typed into a list of N entries: "member1234" narrows
// to a handful of rows, every entry is looked at.
void BM_ListsFilterKey(benchmark::State& state) {
  vornic::ShownList list;
  list.Follow(Names(static_cast<int>(state.range(0))));
  const std::string typed = "member1234";
  std::size_t key = 0;
  for (auto _ : state) {
    list.SetFilter(std::string_view(typed).substr(0, key % typed.size() + 1));
    benchmark::DoNotOptimize(list.RowCount());
    ++key;
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ListsFilterKey)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

// Clearing the filter: every entry becomes a row again.
void BM_ListsFilterCleared(benchmark::State& state) {
  vornic::ShownList list;
  list.Follow(Names(10000));
  for (auto _ : state) {
    list.SetFilter("member1");
    list.SetFilter("");
    benchmark::DoNotOptimize(list.RowCount());
  }
}
BENCHMARK(BM_ListsFilterCleared);

// After each turn while the window is open: both lists compared with what
// it shows, 10,000 entries each (a tenth of the names timed), unchanged.
void BM_ListsFollowUnchanged(benchmark::State& state) {
  const vornic::StringList names = Names(10000), words = Names(10000);
  vornic::TimedNames ends;
  for (int i = 0; i < 10000; i += 10) ends.push_back({names[static_cast<std::size_t>(i)], 28000000});
  vornic::ShownList permi, shownWords;
  permi.Follow(names, ends);
  shownWords.Follow(words);
  for (auto _ : state) {
    benchmark::DoNotOptimize(permi.Follow(names, ends));
    benchmark::DoNotOptimize(shownWords.Follow(words));
  }
}
BENCHMARK(BM_ListsFollowUnchanged);

// A change to a list of 10,000: the copy, its lowered text and the rows.
void BM_ListsFollowChanged(benchmark::State& state) {
  vornic::StringList names = Names(10000);
  vornic::ShownList list;
  list.SetFilter("member1");
  for (auto _ : state) {
    names.back().push_back('x');
    benchmark::DoNotOptimize(list.Follow(names));
  }
}
BENCHMARK(BM_ListsFollowChanged);

}  // namespace
