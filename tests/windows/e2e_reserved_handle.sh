#!/usr/bin/env bash
# The reserved handle behind the password: set with the setup tool (only a
# hash is stored), asked for in a masked box, typed by a real keyboard.
source "$(dirname "$0")/lib.sh"
reset_vornic_state
PASSWORD_EXE=$BUILD/tools/setpass/vornic-password.exe
# set_password: the setup tool, with its output kept for the failure message.
# One retry: a single failed start of the tool under Wine was seen once in CI
# with no output at all.
set_password() {
  echo "Correct Horse 9" | "$WINE" "$PASSWORD_EXE" --stdin >"$RESULTS/setpass.out" 2>&1
}
set_password || { sleep 1; set_password; } ||
  fail "the setup tool failed: $(cat "$RESULTS/setpass.out")"
"$WINE" "$PASSWORD_EXE" --status >/dev/null || fail "the setup tool stored no password"
"$WINE" reg query 'HKCU\Software\Vornic\Security' /s 2>/dev/null | grep -q "Correct Horse" &&
  fail "the password is stored in the clear"

# The owner types the command into the chat room with the keyboard; the
# box must take the keyboard from the room, so that the password typed right
# away, without a click, goes into the box and never into the room.
cat >"$RESULTS/handle.script" <<'SCRIPT'
expect 30 Loads : [
focus-input
print FOCUSED
expect-exact 30 Owner\t!handle Marlock
print BOX-1
expect-exact 30 Owner\t»»» New handle [ Marlock ] set
type !handle Marlock
print BOX-2
expect-exact 30 Owner\t»»» Handle was not changed, password was incorrect
type !handle?
expect-exact 10 Owner\t»»» Current Handle : [ Marlock ]
SCRIPT
start_sim "$RESULTS/handle.script"
start_vornic

box_shown() { xdotool search --onlyvisible --name '^Password$'; }
# answer_box TEXT: clicks into the password box, types and presses Enter.
answer_box() {
  wait_for "the password box" 20 box_shown
  local box; box=$(box_shown | head -n 1)
  eval "$(xdotool getwindowgeometry --shell "$box")"
  xdotool mousemove "$((X + WIDTH / 2))" "$((Y + HEIGHT * 45 / 100))" click 1
  sleep 0.3
  screenshot "password-box"
  xdotool type --delay 30 "$1"
  xdotool key Return
}
wait_for_sim_output FOCUSED 40
# A real click into the chat input, as the owner's typing begins.
read -r input_x input_y < <(sed -n 's/.*input box at \([0-9]*\) \([0-9]*\).*/\1 \2/p' "$RESULTS/sim.out")
xdotool mousemove "$input_x" "$input_y" click 1
xdotool type --delay 30 '!handle Marlock'
xdotool key Return
wait_for_sim_output BOX-1 40
wait_for "the password box" 20 box_shown
screenshot "password-box-keyboard"
xdotool type --delay 30 "Correct Horse 9"
xdotool key Return
wait_for_sim_output BOX-2 40
answer_box "wrong guess"
finish_sim
expect_setting handle Marlock
if grep -qF -e "Correct Horse" -e "wrong guess" "$RESULTS/transcript.tsv"; then
  fail "a password reached the chat room: $(grep -F -e Correct -e wrong "$RESULTS/transcript.tsv")"
fi
"$WINE" "$PASSWORD_EXE" --clear >/dev/null
echo "reserved handle: passed"
