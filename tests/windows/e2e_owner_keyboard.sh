#!/usr/bin/env bash
# The owner's keyboard stays where he was typing: a member walk opens and
# closes a member window, which takes the keyboard focus, yet keys typed
# with a real keyboard right after a walk, and during a run of walks, all
# reach his input box in order and are sent with his Enter.
source "$(dirname "$0")/lib.sh"
reset_vornic_state
rm -rf "$USER_LISTS_DIR/logs"
printf 'Zed\r\nRaid1\r\nRaid2\r\nRaid3\r\nRaid4\r\nRaid5\r\nRaid6\r\n' >"$WINDOWS_DIR/permi.txt"
start_sim_from_pipe --history 40
sim "join Zed" "join Raid1" "join Raid2" "join Raid3" "join Raid4" "join Raid5" "join Raid6" \
  "expect 30 Loads : [" "focus-input" "print FOCUSED"
start_vornic
wait_for_sim_output FOCUSED 40
# A real click into the chat input, as the owner's typing begins.
read -r input_x input_y < <(sed -n 's/.*input box at \([0-9]*\) \([0-9]*\).*/\1 \2/p' "$RESULTS/sim.out")
xdotool mousemove "$input_x" "$input_y" click 1
sleep 0.3

# --- Keys typed after a walk: the catch opened and closed Zed's window.
sim "say Zed hello" "expect-ignored Zed no"
wait_for "the permi-x catch" 20 sim_printed "User [ Zed ]"
sim "await-ignored 10 Zed yes"
sleep 0.5
xdotool type --delay 60 '!handle?'
xdotool key Return
wait_for "the answer to keys typed after a walk" 20 sim_printed "Current Handle : [ new user ]"

# --- Keys typed during a run of six walks, one after another, a blank
# among them (a blank that reached a member window would tick or clear its
# ignore box).
sim "say Raid1 buy gold" "say Raid2 buy gold" "say Raid3 buy gold" "say Raid4 buy gold" \
  "say Raid5 buy gold" "say Raid6 buy gold"
wait_for "the first walk" 20 sim_printed "User [ Raid1 ]"
xdotool type --delay 80 '!wxadd during the walks'
xdotool key Return
wait_for "the answer to keys typed during the walks" 40 \
  sim_printed "Word [ during the walks ] added to word-x list"
sim "expect-ignored Raid1 yes" "expect-ignored Raid2 yes" "expect-ignored Raid3 yes" \
  "expect-ignored Raid4 yes" "expect-ignored Raid5 yes" "expect-ignored Raid6 yes" \
  "expect-input" "print CHECKED"
wait_for_sim_output CHECKED 30
expect_file "$WINDOWS_DIR/word.txt" 'during the walks\r\n'
exec 3>&-
finish_sim
if grep -q $'command-unseen' "$USER_LISTS_DIR"/logs/*.log; then
  fail "a command was not seen: $(grep command-unseen "$USER_LISTS_DIR"/logs/*.log)"
fi
only_caught "$USER_LISTS_DIR/logs" "$RESULTS/sim.out" Zed 'Raid[1-6]'
echo "owner keyboard: passed"
