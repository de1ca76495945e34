#!/usr/bin/env bash
# Builds and runs the native micro benchmarks (Google Benchmark) and prints
# median CPU times over several repetitions.
#   scripts/measure-native.sh [BUILD_DIR [BENCHMARK OPTIONS...]]
#       (default build/ev-native; e.g. --benchmark_filter=BusyRoom)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$top/build/ev-native}
(($#)) && shift
cmake -S "$top" -B "$dir" -G Ninja >/dev/null
cmake --build "$dir" -j 2 --target vornic_bench
"$dir/vornic_bench" --benchmark_repetitions=${REPETITIONS:-5} \
  --benchmark_report_aggregates_only=true "$@"
