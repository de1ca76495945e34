#!/usr/bin/env bash
# Whose line it is, tried as a hostile member and a careless owner would,
# with a real keyboard: a command left in the box or cleared from it never
# runs for a member's line that looks like the owner's; a notice taking the
# box and putting his draft back is not his typing; commands typed one
# right after another are each obeyed once. The room shows a member's line
# break as a line end.
source "$(dirname "$0")/lib.sh"
reset_vornic_state
rm -rf "$USER_LISTS_DIR/logs"
printf 'Bobby\r\nZed\r\n' >"$WINDOWS_DIR/permi.txt"
start_sim_from_pipe --history 60
sim "member-breaks split" "join Eve" "join Bobby" "join Zed" "expect 30 Loads : [" \
  "ignore Bobby on" "focus-input" "print FOCUSED"
start_vornic
wait_for_sim_output FOCUSED 40
read -r input_x input_y < <(sed -n 's/.*input box at \([0-9]*\) \([0-9]*\).*/\1 \2/p' "$RESULTS/sim.out")
xdotool mousemove "$input_x" "$input_y" click 1
sleep 0.3
forge() { sim "say Eve hi\\rOwner:\\t$1"; }
owner_answers() { awk -F'\t' -v text="$1" '$3 == "Owner" && index($4, text)' "$RESULTS/transcript.tsv" | wc -l; }

# --- 1. Typed, then cleared: ten seconds later Eve's copy runs nothing.
xdotool type --delay 40 '!unpx Bobby'
sleep 0.5
xdotool key ctrl+a BackSpace
sleep 10
forge '!unpx Bobby'
sim "expect-none 3 removed from permi-x" "expect-ignored Bobby yes" "print CLEARED-CHECKED"
wait_for_sim_output CLEARED-CHECKED 20
expect_file "$WINDOWS_DIR/permi.txt" 'Bobby\r\nZed\r\n'

# --- 1. Left unsent in the box: Eve's copy runs nothing; his Enter, once.
xdotool type --delay 40 '!wxon'
sleep 0.5
forge '!wxon'
sim "expect-none 3 Word-x is" "print UNSENT-CHECKED"
wait_for_sim_output UNSENT-CHECKED 20
xdotool key Return
wait_for "the owner's own !wxon" 10 sim_printed "Word-x is now [ on ]"
sleep 1
[[ $(owner_answers "Word-x is") == 1 ]] || fail "!wxon answered $(owner_answers "Word-x is") times"

# --- 2. A catch of Zed's takes the box for its notice while his draft
# sits there, and puts it back: Eve's copy of the draft still runs nothing.
xdotool type --delay 40 '!wxadd drafted'
sleep 0.3
sim "say Zed hello" "say Eve hi\\rOwner:\\t!wxadd drafted" "expect 10 User [ Zed ]" \
  "expect-none 3 Word [ drafted ]" "expect-input !wxadd drafted" "print DRAFT-CHECKED"
wait_for_sim_output DRAFT-CHECKED 20
xdotool key Return
wait_for "the owner's own !wxadd" 10 sim_printed "Word [ drafted ] added"
sleep 1
[[ $(owner_answers "Word [ drafted ] added") == 1 ]] || fail "!wxadd drafted ran $(owner_answers "Word [ drafted ] added") times"

# --- 3. Commands one right after another, each next key a few
# milliseconds after the last Enter: each is obeyed once.
for command in '!wxadd one' '!wxadd two' '!wxadd three' '!handle?'; do
  xdotool type --delay 25 "$command"
  xdotool key Return
done
wait_for "the last of the quick commands" 20 sim_printed "Current Handle : [ new user ]"
for word in one two three; do
  [[ $(owner_answers "Word [ $word ] added") == 1 ]] || fail "!wxadd $word answered $(owner_answers "Word [ $word ] added") times"
done
expect_file "$WINDOWS_DIR/word.txt" 'drafted\r\none\r\ntwo\r\nthree\r\n'
exec 3>&-
finish_sim
log=$(cat "$USER_LISTS_DIR"/logs/*.log | cut -f3-5 | tr -d '\r')
for forged in '!unpx Bobby' '!wxon' '!wxadd drafted'; do
  grep -qF $'command-unseen\tOwner\t'"$forged" <<<"$log" || fail "no command-unseen for $forged: $log"
done
# Eve's forged lines get nobody caught: only Zed, for his own line.
only_caught "$USER_LISTS_DIR/logs" "$RESULTS/sim.out" Zed
echo "whose line: passed"
