#!/usr/bin/env bash
# One copy per session: a second start brings the running copy's bar, or its
# stats window while that is shown, to the front and ends without a word in
# the room, a load counted, or a setting or list touched. Once the running
# copy is killed, the next start runs as usual.
source "$(dirname "$0")/lib.sh"

# Titles of the display's top-level windows, frontmost first.
stacking() { xwininfo -root -children | sed -n 's/^ *0x[0-9a-f]* "\([^"]*\)".*/\1/p'; }
# in_front_of A B: the window titled A lies in front of the one titled B.
in_front_of() {
  stacking | awk -v a="$1" -v b="$2" '$0 == a && !behind { found = 1 } $0 == b { behind = 1 }
    END { exit !found }'
}
# What a second start must leave as it was: the settings and the list files.
stored_state() {
  "$WINE" reg query 'HKCU\Software\Vornic' /s 2>&1 | tr -d '\r'
  (cd "$WINDOWS_DIR" && stat -c '%n %s %Y' word.txt permi.txt && md5sum word.txt permi.txt)
}
# second_start NAME: starts vornic.exe beside the running copy; it must end
# by itself, with status 0, within a few seconds.
second_start() {
  local pid status=0 started=${EPOCHREALTIME/./}
  "$WINE" "$VORNIC_EXE" >"$RESULTS/$1.out" 2>&1 &
  pid=$!
  wait_for "the second start ($1) to end" 10 process_gone "$pid"
  wait "$pid" || status=$?
  ((status == 0)) || fail "the second start ($1) ended with status $status"
  echo "second start ($1) ended after $(((${EPOCHREALTIME/./} - started) / 1000)) ms"
}

reset_vornic_state
printf 'noob\r\n' >"$WINDOWS_DIR/word.txt"
printf 'Bobby\r\n' >"$WINDOWS_DIR/permi.txt"
start_sim_from_pipe
start_vornic
first_pid=$VORNIC_PID
sim "expect 30 Loads : [ 1 ]" "print FIRST-LOADED"
wait_for_sim_output FIRST-LOADED 40
wait_for "the bar" 10 is_visible Vornic
bar_place=$(geometry Vornic)
# The commands window opens in front of the bar, so that a raise shows.
sim "type !cmds" "expect-exact 5 Owner\t»»» Showing commands" "print COMMANDS-SHOWN"
wait_for_sim_output COMMANDS-SHOWN 20
wait_for "the commands window" 10 is_visible Commands
in_front_of Commands Vornic || fail "the commands window opened behind the bar: $(stacking)"
before=$(stored_state)

# --- A second start raises the bar and ends.
second_start over-bar
wait_for "the bar in front of the commands window" 10 in_front_of Vornic Commands
[[ $(geometry Vornic) == "$bar_place" ]] ||
  fail "the bar moved"

# --- With the stats window shown (the bar hidden), a second start raises it
# and leaves the bar hidden. The commands window, shown again, lies in front.
click_vornic_bar 92 8
wait_for "the stats window" 10 is_visible Stats
sim "type !cmds" "expect-exact 5 Owner\t»»» Hiding commands" \
  "type !cmds" "expect-exact 5 Owner\t»»» Showing commands" "print COMMANDS-AGAIN"
wait_for_sim_output COMMANDS-AGAIN 20
wait_for "the commands window in front of the stats window" 10 in_front_of Commands Stats
second_start over-stats
wait_for "the stats window in front of the commands window" 10 in_front_of Stats Commands
is_hidden Vornic || fail "the second start showed the hidden bar"

# The running copy goes on untouched and answers once (the transcript at the
# end shows it); nothing stored changed.
kill -0 "$first_pid" 2>/dev/null || fail "the running copy ended"
sim "type !handle?" "expect-exact 5 Owner\t»»» Current Handle : [ new user ]" "print FIRST-ANSWERED"
wait_for_sim_output FIRST-ANSWERED 20
[[ $(stored_state) == "$before" ]] ||
  fail "a second start changed what is stored: $(diff <(echo "$before") <(stored_state))"
expect_setting loads 1

# --- The running copy is killed, leaving its lock behind for the system to
# free: the next start runs normally.
kill -KILL "$first_pid"
wait "$first_pid" 2>/dev/null || true
VORNIC_PID=
start_vornic
sim "expect 30 Loads : [ 2 ]" "type !handle?" \
  "expect-exact 5 Owner\t»»» Current Handle : [ new user ]" "print NEXT-ANSWERED"
wait_for_sim_output NEXT-ANSWERED 40
expect_setting loads 2
kill -0 "$VORNIC_PID" 2>/dev/null || fail "the start after the kill did not keep running"
# Vornic holds the pipe open too (inherited), so it ends before the script does.
stop_program VORNIC_PID
exec 3>&-
finish_sim >/dev/null

# Every notice in the room, in order: the second starts posted none, and the
# running copy answered "!handle?" once.
awk -F'\t' '$3 == "Owner" && index($4, "»»»") == 1 { print $4 }' "$RESULTS/transcript.tsv" \
  >"$RESULTS/notices.txt"
diff -u - "$RESULTS/notices.txt" <<'NOTICES' || fail "the room's notices differ"
»»» Vornic 1.0
»»» User : [  ] - Loads : [ 1 ]
»»» Showing commands
»»» Hiding commands
»»» Showing commands
»»» Current Handle : [ new user ]
»»» Vornic 1.0
»»» User : [ new user ] - Loads : [ 2 ]
»»» Current Handle : [ new user ]
NOTICES
echo "one copy per session: passed"
