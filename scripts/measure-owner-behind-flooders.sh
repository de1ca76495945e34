#!/usr/bin/env bash
# The owner's commands behind members who cannot be ignored: N flooders
# (1, 6 and 20) whose member windows never open each say a line every half
# second for 90 s, with the flood guard at 4 lines in 5 s, while the owner
# types "!handle?" every 9 s. For each N it prints the seconds from each of
# the owner's ten lines to its answer, as the room simulator's transcript
# times them (median and maximum), and the moderation log's lines of the
# run by event (a command still unanswered 10 s after the last flood line
# is left out, and the count of those answered says so):
#   behind N flooders: median M s, maximum X s over A of 10 commands answered ...; log: ...
#   scripts/measure-owner-behind-flooders.sh [N...]   (default 1 6 20)
# Environment: BUILD (default build/ev64, built here), VORNIC_EXE (default
# $BUILD/vornic.exe; another build's, to compare side by side), OUT (default
# /tmp/vornic-owner-behind-flooders), WINE_DIR (a setup to reuse).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$top/build/ev64}
out=${OUT:-/tmp/vornic-owner-behind-flooders}
counts=("$@")
((${#counts[@]})) || counts=(1 6 20)
# shellcheck disable=SC1091
source "$top/scripts/wine-lib.sh"
prepare_measuring "$build" "$out" vornic roomsim
vornic_exe=${VORNIC_EXE:-$build/vornic.exe}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for flooders in "${counts[@]}"; do
  {
    for i in $(seq 1 "$flooders"); do echo "join Flooder$i"; done
    echo "expect 60 Loads : ["
    echo "type !flood 4 5 1"
    echo "expect 10 Owner:\\t»»» Flood guard set to"
    for i in $(seq 1 "$flooders"); do echo "fault member-window-never Flooder$i"; done
    for step in $(seq 0 179); do
      for i in $(seq 1 "$flooders"); do echo "say Flooder$i spam $step"; done
      ((step % 18 == 9)) && echo "type !handle?"
      echo "wait 0.5"
    done
    echo "wait 10"
  } >"$out/flood.script"
  reset_vornic_state
  rm -rf "$(user_lists_dir)/logs"
  start_roomsim "$out/sim.out" "$out/ready" --script "$(windows_path "$out/flood.script")" \
    --exit-at-end --history 100 --transcript "$(windows_path "$out")\\transcript-$flooders.tsv"
  "$WINE" "$vornic_exe" >"$out/vornic.out" 2>&1 &
  VORNIC_PID=$!
  wait "$SIM_PID" || fail "the simulator's checks failed ($flooders flooders): $(tail -n 3 "$out/sim.out")"
  SIM_PID=
  stop_program VORNIC_PID
  only_caught "$(user_lists_dir)/logs" "$out/sim.out" 'Flooder[0-9]*'
  # Each "!handle?" with the first answer after it, in order.
  awk -F'\t' '$3 == "Owner" && $4 == "!handle?" { typed[++asked] = $1 }
    $3 == "Owner" && index($4, "Current Handle : [") { printf "%.1f\n", ($1 - typed[++answered]) / 1000 }' \
    "$out/transcript-$flooders.tsv" >"$out/waits-$flooders.txt"
  # A command left unanswered when the room closed is not counted.
  answers=$(wc -l <"$out/waits-$flooders.txt")
  cat "$(user_lists_dir)"/logs/*.log | cut -f3 | sort | uniq -c |
    awk '{ printf "%s%s %s", sep, $2, $1; sep = ", " }' >"$out/log-$flooders.txt"
  echo "behind $flooders flooders: median $(median <"$out/waits-$flooders.txt") s," \
    "maximum $(sort -n "$out/waits-$flooders.txt" | tail -n 1) s over $answers of 10 commands answered" \
    "(waits $(tr '\n' ' ' <"$out/waits-$flooders.txt"| sed 's/ $//')); log: $(cat "$out/log-$flooders.txt")"
done
