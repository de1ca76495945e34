#!/usr/bin/env bash
# Reliability checks of vornic.exe beside the room simulator under Wine:
#   spoof   senders whose names differ from the owner's only in case or
#           spaces, and a member whose name starts with it, send owner
#           commands: none may run (the simulator, like the client, lets no
#           such name join, but their lines can still be made to appear):
#           no notice, and the word list holds the real owner's word alone,
#           no permi-x list made
#   faults  a member window that never opens and an ignore box that never
#           changes: each "!x" must still end (and reply) within its bound
#           (5 s of waiting and the 0.3 s pause, and 1 s for Wine)
# Prints "section key value" lines; the simulator's own checks and those
# above decide pass or fail (exit 1 when one failed), and each run's outputs
# stay in $OUT.
# Environment: BUILD (default build/ev64), OUT (default /tmp/vornic-reliability),
# WINE_DIR (an existing scripts/wine-env.sh setup; default: a new one).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$top/build/ev64}
out=${OUT:-/tmp/vornic-reliability}
# shellcheck disable=SC1091
source "$top/scripts/wine-lib.sh"
prepare_measuring "$build" "$out" vornic roomsim

# run_session NAME: the script $out/NAME.script with vornic.exe running;
# prints the simulator's exit status.
run_session() {
  reset_vornic_state
  start_roomsim "$out/$1.sim.out" "$out/$1.ready" --script "$(windows_path "$out/$1.script")" --exit-at-end \
    --transcript "$(windows_path "$out")\\$1.transcript.tsv"
  "$WINE" "$build/vornic.exe" >"$out/$1.vornic.out" 2>&1 &
  VORNIC_PID=$!
  local status=0
  wait "$SIM_PID" || status=$?
  SIM_PID=
  stop_program VORNIC_PID
  echo "$status"
}
# ms between the transcript lines holding FIRST and then SECOND.
elapsed_ms() {
  awk -F'\t' -v a="$2" -v b="$3" 'index($3 "\t" $4, a) && !t { t = $1 } index($3 "\t" $4, b) && t && !u { u = $1 } END { print (u ? u - t : "none") }' "$out/$1.transcript.tsv"
}

section_spoof() {
  cat >"$out/spoof.script" <<'SCRIPT'
join Owner2
expect 30 Loads : [
say owner !wxadd spoof1
say OWNER !px Owner2
say "O wner" !wxon
say "Owner " !cmds
say " Owner" !x Owner2
say Owner2 !wxadd spoof2
expect-none 5 »»»
type !wxadd real
expect-exact 10 Owner\t»»» Word [ real ] added to word-x list
SCRIPT
  local status notices lists=yes dir
  status=$(run_session spoof)
  notices=$(grep '»»»' "$out/spoof.transcript.tsv" | grep -c 'spoof\|Owner2 \]\|Word-x is now' || true)
  for dir in "$WINEPREFIX/drive_c/windows" "$(user_lists_dir)"; do
    [[ ! -e $dir/permi.txt ]] || lists=no
    [[ ! -e $dir/word.txt ]] || printf 'real\r\n' | cmp -s - "$dir/word.txt" || lists=no
  done
  echo "spoof simulator_exit $status"
  echo "spoof notices_after_spoofed_commands $notices"
  echo "spoof lists_hold_only_the_owners_word $lists"
  [[ $status == 0 && $notices == 0 && $lists == yes ]] || failed=1
}

section_faults() {
  cat >"$out/faults.script" <<'SCRIPT'
join Bob
join Al
fault member-window-never Bob
fault checkbox-stuck Al
expect 30 Loads : [
type !x Bob
expect 15 Owner:\t»»» User [ Bob
type !x Al
expect 15 Owner:\t»»» User [ Al
expect-ignored Al no
type !wxon
expect-exact 10 Owner\t»»» Word-x is now [ on ]
SCRIPT
  local status never stuck bound=6300
  status=$(run_session faults)
  never=$(elapsed_ms faults $'Owner\t!x Bob' 'User [ Bob')
  stuck=$(elapsed_ms faults $'Owner\t!x Al' 'User [ Al')
  echo "faults simulator_exit $status"
  echo "faults window_never_ms $never"
  echo "faults checkbox_stuck_ms $stuck"
  echo "faults bound_ms $bound"
  [[ $status == 0 && $never != none && $stuck != none ]] && ((never <= bound && stuck <= bound)) ||
    failed=1
}

sections=("$@")
((${#sections[@]})) || sections=(spoof faults)
failed=0
for section in "${sections[@]}"; do "section_$section"; done
exit "$failed"
