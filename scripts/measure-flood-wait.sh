#!/usr/bin/env bash
# The owner's command behind a flood: a permi-x member whose member window
# never opens says 100 lines at once, then the owner types "!handle?". Each
# run prints the seconds from the owner's line to its answer, as the room
# simulator's transcript times them, and the last line gives the median:
#   flood-wait: median S s over N runs (100 lines; answer waits A, B, ...)
#   scripts/measure-flood-wait.sh [RUNS]   (default 3)
# Environment: BUILD (default build/ev64, built here), VORNIC_EXE (default
# $BUILD/vornic.exe; another build's, to compare side by side), OUT (default
# /tmp/vornic-flood-wait), WINE_DIR (a setup to reuse).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$top/build/ev64}
out=${OUT:-/tmp/vornic-flood-wait}
runs=${1:-3}
# shellcheck disable=SC1091
source "$top/scripts/wine-lib.sh"
prepare_measuring "$build" "$out" vornic roomsim
vornic_exe=${VORNIC_EXE:-$build/vornic.exe}

cat >"$out/flood.script" <<'SCRIPT'
join Spammer
expect 60 Loads : [
wait 1
fault member-window-never Spammer
burst 100 Spammer
type !handle?
expect 1800 Owner:\t»»» Current Handle : [
SCRIPT

waits=()
for run in $(seq 1 "$runs"); do
  reset_vornic_state
  rm -rf "$(user_lists_dir)/logs"
  printf 'Spammer\r\n' >"$WINEPREFIX/drive_c/windows/permi.txt"
  start_roomsim "$out/sim.out" "$out/ready" --script "$(windows_path "$out/flood.script")" \
    --exit-at-end --transcript "$(windows_path "$out")\\transcript.tsv"
  "$WINE" "$vornic_exe" >"$out/vornic.out" 2>&1 &
  VORNIC_PID=$!
  wait "$SIM_PID" || fail "the simulator's checks failed (run $run): $(tail -n 3 "$out/sim.out")"
  SIM_PID=
  stop_program VORNIC_PID
  only_caught "$(user_lists_dir)/logs" "$out/sim.out" Spammer
  seconds=$(awk -F'\t' '$3 == "Owner" && $4 == "!handle?" && !typed { typed = $1 }
    typed && $3 == "Owner" && index($4, "Current Handle : [") { printf "%.1f", ($1 - typed) / 1000; exit }' \
    "$out/transcript.tsv")
  echo "run $run: the owner's answer waited $seconds s"
  waits+=("$seconds")
done
median=$(printf '%s\n' "${waits[@]}" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
echo "flood-wait: median $median s over $runs runs (100 lines; answer waits ${waits[*]})"
