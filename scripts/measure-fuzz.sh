#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while.
#   scripts/measure-fuzz.sh [SECONDS_EACH]     (default 300)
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
for name in list_fields wildcard_match transcript_line transcript_follower chat_line_handler; do
  mkdir -p "$out/$name" "$out/artifacts-$name"
  "$dir/fuzz_$name" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$out/artifacts-$name/" "$out/$name" "$top/tests/fuzz/corpus/$name" \
    >"$out/$name.log" 2>&1 && status=ok || status="FAILED (see $out/$name.log)"
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$name.log" | grep -o '[0-9]*$' || true)
  echo "$name: $status, ${runs:-?} executions in ${seconds}s"
done
