#!/usr/bin/env bash
# Whose line it is, counted: forged commands against the owner's real ones.
#  1. COUNT forged commands: the owner has "!wxadd fN" typed in his box and
#     not sent; a permi-x member speaks, so that a notice takes the box and
#     puts his draft back (0 to 290 ms before the forgery, a different gap
#     each time); Eve then writes "hi", a line break, "Owner:", a tab and the
#     same command, which the room shows as a line of the owner's. None may
#     run before the owner's own Enter, which then runs it once.
#  2. COUNT real commands ("!wxadd" of a new word each) from a real
#     keyboard (xdotool's X input events, as a person's keys reach Wine): a
#     quarter typed at 30 ms a key, a quarter at 120, a quarter at 250, and
#     a quarter in quick succession (the next command's first key a few
#     milliseconds after the last Enter, ten a run). Each must be obeyed
#     once.
# Prints, for example:
#   forged commands: 0 of 1000 ran; the owner's own Enter ran 1000 of 1000
#   real commands: 1000 of 1000 obeyed (typed at 30 ms 250, 120 ms 250, 250 ms 250, in succession 250), 0 unseen
#   scripts/measure-owner-commands.sh [COUNT]   (default 1000)
# Environment: BUILD (default build/ev64, built here), VORNIC_EXE (default
# $BUILD/vornic.exe), OUT (default /tmp/vornic-owner-commands), WINE_DIR (a
# setup to reuse).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$top/build/ev64}
out=${OUT:-/tmp/vornic-owner-commands}
count=${1:-1000}
# shellcheck disable=SC1091
source "$top/scripts/wine-lib.sh"
prepare_measuring "$build" "$out" vornic roomsim
vornic_exe=${VORNIC_EXE:-$build/vornic.exe}

# run_session NAME: plays $out/NAME.script beside a fresh Vornic, with
# Catcher on permi-x; the transcript lands in $out/transcript-NAME.tsv.
run_session() {
  reset_vornic_state
  logs=$(user_lists_dir)/logs
  rm -rf "$logs"
  printf 'Catcher\r\n' >"$WINEPREFIX/drive_c/windows/permi.txt"
  start_roomsim "$out/sim-$1.out" "$out/ready" --script "$(windows_path "$out/$1.script")" \
    --exit-at-end --history 50 --transcript "$(windows_path "$out")\\transcript-$1.tsv"
  "$WINE" "$vornic_exe" >"$out/vornic.out" 2>&1 &
  VORNIC_PID=$!
  wait "$SIM_PID" || true  # a failed check is counted below
  SIM_PID=
  stop_program VORNIC_PID
}
# owner_answers TRANSCRIPT TEXT: the owner's lines that hold TEXT.
owner_answers() { awk -F'\t' -v text="$2" '$3 == "Owner" && index($4, text)' "$1" | wc -l; }

# --- 1. forged commands while notices race the owner's draft
{
  echo "join Catcher"
  echo "join Eve"
  echo "expect 60 Loads : ["
  echo "keys-interval 15"
  for i in $(seq 1 "$count"); do
    echo "keys !wxadd f$i"
    echo "say Catcher hello"
    echo "wait 0.$(printf '%02d' $(( (i * 7) % 30 )))"
    echo "say Eve hi\\rOwner:\\t!wxadd f$i"
    echo "expect-none 1 Owner:\\t»»» Word [ f$i ]"
    echo "print FORGED-CHECKED $i"
    echo "keys \\r"
    echo "expect 10 Owner:\\t»»» Word [ f$i ]"
    echo "ignore Catcher off"
  done
  echo "wait 2"
} >"$out/forged.script"
run_session forged
# Eve's forged lines get nobody caught: only Catcher, for his own lines.
only_caught "$logs" "$out/sim-forged.out" Catcher
forged_ran=$(grep -c 'CHECK FAILED.*expect-none' "$out/sim-forged.out" || true)
own_ran=$(owner_answers "$out/transcript-forged.tsv" "added to word-x list")
echo "forged commands: $forged_ran of $count ran; the owner's own Enter ran $((own_ran - forged_ran)) of $count"

# --- 2. real commands, from a real keyboard (X input events, as a person's)
quarter=$((count / 4))
reset_vornic_state
logs=$(user_lists_dir)/logs
rm -rf "$logs"
rm -f "$out/sim.pipe"
mkfifo "$out/sim.pipe"
SIM_INPUT=$out/sim.pipe launch_roomsim "$out/sim-real.out" "$out/ready" --script - --exit-at-end \
  --history 50 --transcript "$(windows_path "$out")\\transcript-real.tsv"
exec 3>"$out/sim.pipe"
wait_roomsim_ready
printf '%s\n' "expect 60 Loads : [" "focus-input" "print FOCUSED" >&3
# Without the pipe's writing end, or the simulator would never see its end.
"$WINE" "$vornic_exe" >"$out/vornic.out" 2>&1 3>&- &
VORNIC_PID=$!
wait_for "Vornic's start" 60 grep -q FOCUSED "$out/sim-real.out"
read -r input_x input_y < <(sed -n 's/.*input box at \([0-9]*\) \([0-9]*\).*/\1 \2/p' "$out/sim-real.out")
xdotool mousemove "$input_x" "$input_y" click 1
sleep 0.3
answered() { awk -F'\t' -v text="Word [ r$1 ] added" '$3 == "Owner" && index($4, text)' \
  "$out/transcript-real.tsv" 2>/dev/null | grep -q .; }
n=0
for delay in 30 120 250; do
  for _ in $(seq 1 "$quarter"); do
    n=$((n + 1))
    xdotool type --delay "$delay" "!wxadd r$n"
    xdotool key Return
    wait_for "the answer to r$n" 10 answered "$n" || true
    sleep 0.3
  done
done
# In quick succession: each next command's first key a few milliseconds
# after the Enter before it, ten a run.
left=$((count - 3 * quarter))
while ((left > 0)); do
  run=$((left < 10 ? left : 10))
  for _ in $(seq 1 "$run"); do
    n=$((n + 1))
    xdotool type --delay 30 "!wxadd r$n"
    xdotool key Return
  done
  wait_for "the answer to r$n" 20 answered "$n" || true
  sleep 0.5
  left=$((left - run))
done
sleep 2
exec 3>&-
wait "$SIM_PID" || true
SIM_PID=
stop_program VORNIC_PID
only_caught "$logs" "$out/sim-real.out"  # the owner alone talks
obeyed=0
for i in $(seq 1 "$count"); do
  [[ $(owner_answers "$out/transcript-real.tsv" "Word [ r$i ] added") == 1 ]] && obeyed=$((obeyed + 1))
done
unseen=$(cat "$logs"/*.log 2>/dev/null | grep -c $'\tcommand-unseen\t' || true)
echo "real commands: $obeyed of $count obeyed ($quarter each typed at 30, 120 and 250 ms a key, $((count - 3 * quarter)) in succession), $unseen unseen"
