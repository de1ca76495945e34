#!/usr/bin/env bash
# A guard tried first in watch mode, then on, through the simulator: with
# "!flood watch" a flooder's lines are logged as would-catch and nobody is
# ignored or told; the Report window counts it (the bar's count is tested
# natively, app_would_catch_test); the Lists window's choice then turns the
# guard on, in the running
# Vornic and in its settings, and the same flooder flooding again is
# caught. A regular talking meanwhile is never caught, ignored or walked.
source "$(dirname "$0")/lib.sh"
LOG_DIR=$USER_LISTS_DIR/logs
reset_vornic_state
"$WINE" reg delete 'HKCU\Software\Vornic\Guard' /f >/dev/null 2>&1 || true
rm -rf "$LOG_DIR"

start_sim_from_pipe --history 40
sim "join Flooder" "join Regular"
start_vornic
sim "expect 30 Loads : ["
owner_line '!flood watch' "Flood guard is now [ watch ]: [ 6 ] lines in [ 5 ] s, ignored for [ 10 ] min"
flood() {  # six lines of Flooder's, each in a read of its own, a regular between
  sim "say Regular anyone up for trivia later tonight?" "wait 0.3"
  for n in 1 2 3 4 5 6; do sim "say Flooder $1 $n" "wait 0.2"; done
}
flood "flooding the room"
sim "say Regular lol" "type !handle?"
wait_for_sim_output "Current Handle : ["
would_catch() { grep -qF $'\twould-catch\tFlooder\tflood: 6 lines in 5 s\\tflooding the room 6' "$LOG_DIR"/*.log; }
wait_for "the would-catch line" 10 would_catch || fail "the log: $(cat "$LOG_DIR"/*.log)"
sim "expect-ignored Flooder no" "expect-none 2 ignored for flooding"

# --- The Report window counts it.
open_menu
choose 2
wait_for "the Report window" 10 is_visible "Vornic Report"
DAYS=101 TOTALS=112
totals_say() { probe_window "Vornic Report" && [[ $(probed_text $TOTALS) == *"$1"* ]]; }
wait_for "the Report's would-catch count" 15 totals_say "watching, would have caught 1 (flood 1)" ||
  fail "the totals say '$(probed_text $TOTALS)'"
[[ $(probed_text $DAYS) == *"$(date +%F): 0; would have caught 1 (flood 1)"* ]] ||
  fail "the days chart says '$(probed_text $DAYS)'"
# The window's inside alone: the guide's picture of the would-catch counts
# (docs/report-watching.png).
probed_client_shot report-watching
xdotool key Escape
wait_for "the Report window to hide" 10 is_hidden "Vornic Report"

# --- The Lists window's choice turns it on: Watch, then the next choice.
open_menu
choose 1
wait_for "the Lists window" 10 is_visible "Vornic Lists"
FLOOD_CHOICE=920
probe_window "Vornic Lists"
[[ $(probed_text $FLOOD_CHOICE) == Watch ]] || fail "the flood guard's choice says '$(probed_text $FLOOD_CHOICE)'"
xdotool windowraise "$(xdotool search --onlyvisible --name '^Vornic Lists$' | head -n 1)"
read -r left top right bottom < <(awk -F'\t' -v id=$FLOOD_CHOICE '$1 == "control" && $2 == id {
  print $5, $6, $7, $8 }' "$RESULTS/probe.tsv")
xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2)) click 1
sleep 0.5
xdotool key Down Return
flood_on() { [[ $(reg_value 'HKCU\Software\Vornic\Guard' flood) == on ]]; }
wait_for "the flood guard to be stored on" 10 flood_on
probe_window "Vornic Lists"
[[ $(probed_text $FLOOD_CHOICE) == On ]] || fail "the flood guard's choice says '$(probed_text $FLOOD_CHOICE)'"
probed_client_shot lists-guards
xdotool key Escape

sim "wait 6"
flood "flooding again"
sim "expect 15 Owner:\t»»» User [ Flooder ] ignored for flooding ( 6 lines in 5 s ) #" \
  "expect-ignored Flooder yes" "expect-ignored Regular no"
sim "type !flood" "expect-exact 10 Owner\t»»» Flood guard is [ on ]: [ 6 ] lines in [ 5 ] s, ignored for [ 10 ] min"
exec 3>&-
finish_sim
# One would-catch only: the flood counted once, not once a line after it.
[[ $(cat "$LOG_DIR"/*.log | grep -c $'\twould-catch\t') == 1 ]] ||
  fail "would-catch lines: $(cat "$LOG_DIR"/*.log)"
grep -qF $'\tflood-catch\tFlooder\t6 lines in 5 s, until ' "$LOG_DIR"/*.log ||
  fail "no flood-catch of Flooder: $(cat "$LOG_DIR"/*.log)"
only_caught "$LOG_DIR" "$RESULTS/sim.out" Flooder
echo "watch mode: passed"
