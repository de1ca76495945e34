#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while.
#   scripts/measure-fuzz.sh [SECONDS_EACH]     (default 300)
#   FUZZ_TARGETS="list_fields" FUZZ_RUNS=10000000 scripts/measure-fuzz.sh
#       runs only the named targets, each for that many executions
# New coverage inputs go to a scratch folder; crashes land in
# $FUZZ_OUT/artifacts-NAME/ and belong in tests/fuzz/corpus/NAME once fixed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-300}
dir=${FUZZ_BUILD:-$top/build/ev-fuzz}
out=${FUZZ_OUT:-/tmp/vornic-fuzz}
cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORNIC_FUZZ=ON >/dev/null
cmake --build "$dir" -j 2 --target vornic_fuzzers
targets=${FUZZ_TARGETS:-list_fields wildcard_match transcript_line transcript_follower chat_line_handler flood_counter timed_names word_matcher repeat_counter}
limit=(-max_total_time="$seconds")
[[ -n ${FUZZ_RUNS:-} ]] && limit=(-runs="$FUZZ_RUNS")
for name in $targets; do
  mkdir -p "$out/$name" "$out/artifacts-$name"
  start=$SECONDS
  extra=()
  # The flood count's reference rescans every line since the sender's last
  # flood; 510 lines a program is fifty times the longest count it checks.
  [[ $name == flood_counter ]] && extra=(-max_len=512)
  # The follower keeps at most 24 lines of history: a program of 512 steps
  # is twenty times that, and longer ones only cost time.
  [[ $name == transcript_follower ]] && extra=(-max_len=512)
  # The handler's states (lists, counters, ignores, the password box) are
  # reached in a few short lines; even the longest flood the guard counts,
  # 50 lines, takes 200 bytes ("B<TAB>x" and a line end each). Longer
  # sessions only cost time.
  [[ $name == chat_line_handler ]] && extra=(-max_len=512)
  "$dir/fuzz_$name" "${limit[@]}" "${extra[@]}" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$out/artifacts-$name/" "$out/$name" "$top/tests/fuzz/corpus/$name" \
    >"$out/$name.log" 2>&1 && status=ok || status="FAILED (see $out/$name.log)"
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$name.log" | grep -o '[0-9]*$' || true)
  echo "$name: $status, ${runs:-?} executions in $((SECONDS - start))s"
done
