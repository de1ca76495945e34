#!/usr/bin/env bash
# Practice apart, under Wine: the owner's settings, lists, ends and logs
# are laid down first; then the simulator is started as the Start-menu
# entry "Practise in the room simulator" starts it (--practice, vornic.exe
# beside it), it starts the practice Vornic itself, whose bar says
# "Practice"; a session changes lists, settings and the log; the owner's
# own Vornic started meanwhile refuses to run beside it, saying which runs;
# closing the simulator ends the practice Vornic as its Exit does. The
# owner's things are unchanged byte for byte; the practice ones changed.
# Last, an option Vornic does not take is refused with a message.
source "$(dirname "$0")/lib.sh"
HERE=$(dirname "$0")
PRACTICE_DIR=$USER_LISTS_DIR/Practice
reset_vornic_state
"$WINE" reg delete 'HKCU\Software\Vornic' /f >/dev/null 2>&1 || true
rm -rf "$USER_LISTS_DIR"
# First, on a machine where the owner never saved anything: practice saves
# all the same, and makes nothing of the owner's but the empty folder its
# own lies in.
printf 'expect 30 Loads : [ 1 ]\ntype !wxadd first\nexpect 10 Word [ first ] added\n' >"$RESULTS/first.script"
start_sim "$RESULTS/first.script"
"$WINE" "$VORNIC_EXE" --practice >"$RESULTS/first-vornic.out" 2>&1 3>&- &
VORNIC_PID=$!
finish_sim >/dev/null
expect_file "$PRACTICE_DIR/word.txt" 'first\r\n'
stop_program VORNIC_PID
[[ -z $(find "$USER_LISTS_DIR" -path "$PRACTICE_DIR" -prune -o -print | grep -vx "$USER_LISTS_DIR") ]] ||
  fail "practice made something of the owner's: $(find "$USER_LISTS_DIR")"
"$WINE" reg query 'HKCU\Software\Vornic\Info' >/dev/null 2>&1 && fail "practice wrote the owner's settings"
rm -rf "$USER_LISTS_DIR"
"$WINE" reg delete 'HKCU\Software\Vornic' /f >/dev/null 2>&1 || true

# The owner's own things.
set_setting handle "Owner's own"
"$WINE" reg add 'HKCU\Software\Vornic\Guard' /v flood /d off /f >/dev/null
mkdir -p "$USER_LISTS_DIR/logs"
printf 'mine\r\n' >"$USER_LISTS_DIR/word.txt"
printf 'Bobby\r\n' >"$USER_LISTS_DIR/permi.txt"
printf 'noob\r\n' >"$WINDOWS_DIR/word.txt"
printf 'Bobby\t2099-01-01 00:00\r\n' >"$USER_LISTS_DIR/permi-ends.txt"
printf '2024-05-01 20:15:07\tLobby\tstart\t\t1.0\r\n' >"$USER_LISTS_DIR/logs/2024-05-01.log"
owners_things() {
  (cd "$USER_LISTS_DIR" && find . -path ./Practice -prune -o -type f -print | sort | xargs md5sum)
  md5sum "$WINDOWS_DIR/word.txt"
  "$WINE" reg query 'HKCU\Software\Vornic\Info' /s 2>/dev/null | tr -d '\r'
  "$WINE" reg query 'HKCU\Software\Vornic\Guard' /s 2>/dev/null | tr -d '\r'
}
owners_things >"$RESULTS/owner-before.txt"

# The simulator and vornic.exe in one folder, as installed.
BIN=$RESULTS/bin
rm -rf "$BIN" && mkdir -p "$BIN"
cp "$VORNIC_EXE" "$SIM_EXE" "$BIN/"
cat >"$RESULTS/practice.script" <<'SCRIPT'
join Bob
expect 30 Loads : [ 1 ]
type !wxadd practiceword
expect-exact 10 Owner\t»»» Word [ practiceword ] added to word-x list
type !flood on
expect 10 Flood guard is now [ on ]
type !px bob
expect-exact 15 Owner\t»»» User [ Bob ] added to permi-x
print SESSION-DONE
wait 20
SCRIPT
sim_logs
SIM_EXE=$BIN/roomsim.exe start_roomsim "$RESULTS/sim.out" "$RESULTS/ready" \
  --script "$(windows_path "$RESULTS/practice.script")" --exit-at-end --practice "${SIM_LOGS[@]}"
wait_for_sim_output SESSION-DONE 60

# The bar says it is practice: its name's place is yellow "Practice".
wait_for "the bar" 10 is_visible Vornic
raise_vornic_bar
screenshot practice-bar
place Vornic
[[ $(python3 "$HERE/measure_screenshot.py" values "$RESULTS/practice-bar.png" "$WX" "$WY" \
  "count 0 0 57 15 yellow") -ge 20 ]] || fail "the practice bar does not say Practice"

# The owner's own Vornic refuses to run beside it, and says which runs.
"$WINE" "$VORNIC_EXE" >"$RESULTS/owner-copy.out" 2>&1 &
OWNER_PID=$!
box_shown() { is_visible "Vornic: practice is running"; }
wait_for "the message that practice runs" 15 box_shown
stop_program OWNER_PID

# Closing the simulator (its script's end) ends the practice Vornic too.
finish_sim >/dev/null
# The simulator started it, so its id is found in this test's Wine prefix:
# another vornic.exe on the machine is not this one.
practice_gone() { [[ -z $(prefix_pids vornic.exe) ]]; }
wait_for "the practice Vornic to end with the simulator" 15 practice_gone
grep -qF $'Owner\t»»» Unloaded' "$RESULTS/transcript.tsv" ||
  fail "the practice Vornic did not end as its Exit does: $(cut -f3- "$RESULTS/transcript.tsv")"

# The owner's things are untouched, byte for byte; the practice ones changed.
owners_things >"$RESULTS/owner-after.txt"
diff -u "$RESULTS/owner-before.txt" "$RESULTS/owner-after.txt" || fail "practice touched the owner's things"
expect_file "$PRACTICE_DIR/word.txt" 'practiceword\r\n'
expect_file "$PRACTICE_DIR/permi.txt" 'Bob\r\n'
[[ $(reg_value 'HKCU\Software\Vornic\Practice\Guard' flood) == on ]] || fail "the practice flood setting"
[[ $(reg_value 'HKCU\Software\Vornic\Practice\Info' loads) == 1 ]] || fail "the practice load count"
grep -qF $'list-add\t\tword practiceword' "$PRACTICE_DIR/logs/$(date +%F).log" ||
  fail "the practice log lacks its change"

# The owner's own copy running, a practice start refuses, saying so.
printf 'expect 30 Loads : [\nprint OWNER-UP\nwait 30\n' >"$RESULTS/owner.script"
start_sim "$RESULTS/owner.script"
start_vornic
wait_for_sim_output OWNER-UP 40
"$WINE" "$VORNIC_EXE" --practice >"$RESULTS/practice-copy.out" 2>&1 &
PRACTICE_PID=$!
wait_for "the message that the owner's Vornic runs" 15 is_visible "Vornic: your own Vornic is running"
stop_program PRACTICE_PID
stop_program VORNIC_PID
stop_program SIM_PID

# Any other option is refused, naming the one there is.
"$WINE" "$VORNIC_EXE" --bogus >"$RESULTS/bogus.out" 2>&1 &
BOGUS_PID=$!
wait_for "the message of the one option" 15 is_visible "Vornic: no such option"
"$WINE" "$BUILD/vornic_probe.exe" "Vornic: no such option" >"$RESULTS/bogus.tsv" 2>/dev/null || true
grep -qF -- '--practice' "$RESULTS/bogus.tsv" || fail "the message does not name --practice: $(cat "$RESULTS/bogus.tsv")"
stop_program BOGUS_PID
echo "practice: passed"
