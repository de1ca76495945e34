#!/usr/bin/env bash
# The guards' numbers on a day of ordinary room talk with raids in it
# (tests/bench/day_of_talk.txt), played through the real handler by
# tests/bench/day_of_talk.cpp: for each candidate, the regulars caught (by
# name) and the raiders caught, as a Markdown table; then the flood guard
# at candidate numbers with the repeat guard at its defaults.
#   scripts/measure-friendly-numbers.sh
# Environment: BUILD (default build/native, built here).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$top/build/native}
day=$top/tests/bench/day_of_talk.txt
cmake --build "$build" --target vornic_day_of_talk >/dev/null
run() { "$build/vornic_day_of_talk" "$day" "$@" | tail -n 1; }
row() {  # label, then the program's options
  local label=$1; shift
  run "$@" | awk -v label="$label" '{
    regulars = ""; missed = ""; part = ""
    for (i = 8; i <= NF; ++i) {
      if ($i == "regulars") { part = "r"; continue }
      if ($i == "missed") { part = "m"; continue }
      if (part == "r" && $i != "-") regulars = regulars (regulars ? ", " : "") $i
      if (part == "m" && $i != "-") missed = missed (missed ? ", " : "") $i
    }
    printf "| %s | %d %s | %d of %d %s |\n", label, $3, regulars ? "(" regulars ")" : "",
      $5, $7, missed ? "(missed " missed ")" : ""
  }'
}
echo "Repeat guard (3 times in 30 s), flood guard at its default of 6 lines in 5 s:"
echo
echo "| letters, paste letters | regulars caught | raiders caught |"
echo "|---|---|---|"
for letters in 4 8 11 12 15 16; do
  for paste in 16 24 28 32 40; do
    row "$letters, $paste" --flood 6 5 --repeat 3 30 "$letters" "$paste"
  done
done
echo
echo "Flood guard, with the repeat guard at its defaults:"
echo
echo "| lines in seconds | regulars caught | raiders caught |"
echo "|---|---|---|"
for flood in "6 10" "6 5" "8 10" "5 3" "10 10"; do
  # shellcheck disable=SC2086
  row "${flood/ / in } s" --flood $flood
done
