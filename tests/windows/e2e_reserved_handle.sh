#!/usr/bin/env bash
# The reserved handle behind the password: set with the setup tool (only a
# hash is stored), asked for in a masked box, typed by a real keyboard. The
# password holds letters beyond ASCII. The tool gets it through a pipe, once
# as UTF-8 and once in the ANSI code page (Windows-1252 here; without a
# console the tool reads such bytes in that code page), the box as typed
# keys, and every way must hash the same text.
source "$(dirname "$0")/lib.sh"
reset_vornic_state
PASSWORD_EXE=$BUILD/tools/setpass/vornic-password.exe
PASSWORD="Grüße Pferd 9"
PASSWORD_1252=$'Gr\xfc\xdfe Pferd 9'
# set_password BYTES: the setup tool, with its output kept for the failure
# message. One retry: a single failed start of the tool under Wine was seen
# once in CI with no output at all.
set_password_once() {
  printf '%s\n' "$1" | "$WINE" "$PASSWORD_EXE" --stdin >"$RESULTS/setpass.out" 2>&1
}
set_password() {
  set_password_once "$1" || { sleep 1; set_password_once "$1"; } ||
    fail "the setup tool failed: $(cat "$RESULTS/setpass.out")"
  "$WINE" "$PASSWORD_EXE" --status >/dev/null || fail "the setup tool stored no password"
}
set_password "$PASSWORD"
stored=$("$WINE" reg query 'HKCU\Software\Vornic\Security' /s 2>/dev/null | tr -d '\r')
grep -q "Pferd" <<<"$stored" && fail "the password is stored in the clear"
grep -q 'pbkdf2-sha256\$600000\$' <<<"$stored" || fail "the stored hash is not of 600000 rounds: $stored"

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
# A line while the box is open waits its turn, and is answered after it.
type !handle?
expect-none 3 Current Handle
print WAITED
expect-exact 30 Owner\t»»» Handle was not changed, password was incorrect
expect-exact 10 Owner\t»»» Current Handle : [ Marlock ]
type !handle Marlock
print BOX-3
expect-exact 30 Owner\t»»» New handle [ Marlock ] set
type !handle?
expect-exact 10 Owner\t»»» Current Handle : [ Marlock ]
SCRIPT
start_sim "$RESULTS/handle.script"
start_vornic

BOX_TITLE="Vornic: reserved-handle password"
box_shown() { xdotool search --onlyvisible --name "^$BOX_TITLE\$"; }
# type_password TEXT: typed at a person's pace. The display has no keys
# for ü and ß, so xdotool binds each to a spare key for the moment of its
# press, half the delay, and Wine reads the letter from the binding when
# the box translates the key: typed fast on a busy machine, the binding is
# gone by then and the letter lost (seen in CI).
type_password() { xdotool type --delay 250 "$1"; }
# answer_box TEXT: clicks into the password box, types and presses Enter.
answer_box() {
  wait_for "the password box" 20 box_shown
  local box; box=$(box_shown | head -n 1)
  eval "$(xdotool getwindowgeometry --shell "$box")"
  xdotool mousemove "$((X + WIDTH / 2))" "$((Y + HEIGHT * 45 / 100))" click 1
  sleep 0.3
  screenshot "password-box"
  type_password "$1"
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
wait_for "the password box to take the keyboard" 10 holds_keyboard "$BOX_TITLE"
screenshot "password-box-keyboard"
# It says whose password it asks for, in either of its prompts (the one
# for a box that has the keyboard, or the one that asks to be clicked first).
prompt_names_vornic() {
  "$WINE" "$BUILD/vornic_probe.exe" "$BOX_TITLE" >"$RESULTS/password-box.tsv" 2>/dev/null
  grep -qE $'^control\t[0-9]+\tStatic\t[^\t]*Vornic\'s reserved handle Marlock' "$RESULTS/password-box.tsv"
}
wait_for "the password box's prompt to name Vornic and the reserved handle" 10 prompt_names_vornic
type_password "$PASSWORD"
xdotool key Return
wait_for_sim_output WAITED 40
answer_box "wrong guess"
# Set again from bytes in the ANSI code page: the same typed password matches.
wait_for_sim_output BOX-3 40
set_password "$PASSWORD_1252"
answer_box "$PASSWORD"
finish_sim
expect_setting handle Marlock
if grep -qF -e "Pferd" -e "wrong guess" "$RESULTS/transcript.tsv"; then
  fail "a password reached the chat room: $(grep -F -e Pferd -e wrong "$RESULTS/transcript.tsv")"
fi
"$WINE" "$PASSWORD_EXE" --clear >/dev/null
echo "reserved handle: passed"
