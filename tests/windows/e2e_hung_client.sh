#!/usr/bin/env bash
# The chat client stops answering for 10 s, twice. During the first hang
# the bar answers at once (Stats opens within a second), the notice Vornic
# had to post then is dropped whole (no half notice in the input box), and
# the lines typed while Vornic held back are handled after it, in order,
# once. During the second, Exit ends the program within a few seconds.
source "$(dirname "$0")/lib.sh"
reset_vornic_state
rm -rf "$USER_LISTS_DIR/logs"
cat >"$RESULTS/hung.script" <<'SCRIPT'
join Bobby
expect 30 Loads : [
# Vornic opens the private room, then waits a second before announcing it:
# the client hangs in that second.
type !pr lounge
await 15 keyword WM_CHAR
print HANGING
hang 10
print AWAKE
type !handle?
type !wxon
type !wxoff
expect-exact 15 Owner\t»»» Current Handle : [ new user ]
expect-exact 5 Owner\t»»» Word-x is now [ on ]
expect-exact 5 Owner\t»»» Word-x is now [ off ]
expect-input
print HANGING-AGAIN
hang 10
SCRIPT
start_sim "$RESULTS/hung.script"
start_vornic
wait_for "the bar" 40 is_visible Vornic
now_ms() { date +%s%3N; }

wait_for_sim_output HANGING 40
sleep 1.5  # the announcement has gone out into the hang by now
clicked=$(now_ms)
click_vornic_bar 92 7
wait_for "the stats window during the hang" 10 is_visible Stats
opened=$(($(now_ms) - clicked))
((opened <= 1000)) || fail "the stats window took $opened ms to open during the hang"
echo "stats window opened $opened ms after the click, during the hang"
click_at Stats 148 192
wait_for "the bar back during the hang" 5 is_visible Vornic
sim_printed AWAKE && fail "the hang ended before the bar was tried"

wait_for_sim_output HANGING-AGAIN 60
sleep 1
clicked=$(now_ms)
exit_by_bar 10
echo "Exit ended the program $(($(now_ms) - clicked)) ms after the click, during the hang"
finish_sim
only_caught "$USER_LISTS_DIR/logs" "$RESULTS/sim.out"  # no list, no guard: nobody

[[ $(transcript_count 'has arrived in ( lounge )') == 0 ]] || fail "the announcement went out after the hang"
for answer in 'Current Handle : [ new user ]' 'Word-x is now [ on ]' 'Word-x is now [ off ]'; do
  [[ $(transcript_count "$answer") == 1 ]] || fail "'$answer' came $(transcript_count "$answer") times"
done
echo "hung client: passed"
