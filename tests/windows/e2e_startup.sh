#!/usr/bin/env bash
# Start and exit as the user and the chat room see them: notices, stored
# settings, list files, and the process ending on Exit.
source "$(dirname "$0")/lib.sh"

# First start on a clean machine: empty handle in the load notice, defaults stored.
reset_vornic_state
cat >"$RESULTS/first.script" <<'SCRIPT'
expect 30 Vornic 1.0
expect-exact 5 Owner\t»»» User : [  ] - Loads : [ 1 ]
print LOADED
expect 60 Vornic 1.0
expect-exact 5 Owner\t»»» Unloaded
SCRIPT
start_sim "$RESULTS/first.script"
start_vornic
wait_for_sim_output LOADED 40
expect_setting word 0
expect_setting permi 0
expect_setting ignore 0
expect_setting loads 1
expect_setting handle "new user"
[[ ! -e $WINDOWS_DIR/word.txt && ! -e $WINDOWS_DIR/permi.txt ]] || fail "a list file was made at start"
screenshot first-start
# Exit, with a real click on the bar's Exit label (at 128,8 of 144x15).
exit_by_bar
finish_sim
expect_setting loads 1
expect_setting handle "new user"
[[ ! -e $WINDOWS_DIR/word.txt && ! -e $WINDOWS_DIR/permi.txt ]] || fail "Exit wrote a list file"

# The load notice comes about a second after the banner.
gap=$(awk -F'\t' '$4 ~ /Vornic 1\.0$/ && !b { b = $1 } $4 ~ /Loads : \[ 1 \]/ { print $1 - b; exit }' "$RESULTS/transcript.tsv")
[[ -n $gap ]] && ((gap >= 400 && gap <= 3000)) || fail "load notice came ${gap:-never} ms after the banner"

# Second start: the stored handle and the count 2.
cat >"$RESULTS/second.script" <<'SCRIPT'
expect 30 Vornic 1.0
expect-exact 5 Owner\t»»» User : [ new user ] - Loads : [ 2 ]
SCRIPT
start_sim "$RESULTS/second.script"
start_vornic
finish_sim
expect_setting loads 2
stop_program VORNIC_PID

# Stored values: "41" loads become 42; a counter of "7" stays, an empty one becomes "0".
set_setting loads 41
set_setting word 7
set_setting permi ""
set_setting handle "Marlock"
cat >"$RESULTS/third.script" <<'SCRIPT'
expect 30 Vornic 1.0
expect-exact 5 Owner\t»»» User : [ Marlock ] - Loads : [ 42 ]
SCRIPT
start_sim "$RESULTS/third.script"
start_vornic
finish_sim
expect_setting loads 42
expect_setting word 7
expect_setting permi 0
expect_setting ignore 0
stop_program VORNIC_PID

# Values someone stored as other registry types are read as their text: a
# DWORD 41 loads becomes the string "42", an expandable handle is shown as
# written (not expanded), a DWORD counter is kept.
reg_add() { "$WINE" reg add 'HKCU\Software\Vornic\Info' /v "$1" /t "$2" /d "$3" /f >/dev/null; }
reg_add loads REG_DWORD 41
reg_add handle REG_EXPAND_SZ '%USERNAME% x'
reg_add word REG_DWORD 7
cat >"$RESULTS/fourth.script" <<'SCRIPT'
expect 30 Vornic 1.0
expect-exact 5 Owner\t»»» User : [ %USERNAME% x ] - Loads : [ 42 ]
SCRIPT
start_sim "$RESULTS/fourth.script"
start_vornic
finish_sim
expect_setting loads 42
[[ $(reg_value 'HKCU\Software\Vornic\Info' handle REG_EXPAND_SZ) == '%USERNAME% x' ]] ||
  fail "the expandable handle was changed"
[[ $(reg_value 'HKCU\Software\Vornic\Info' word REG_DWORD) == 0x7 ]] ||
  fail "the DWORD counter was changed"
stop_program VORNIC_PID
echo "startup and exit: passed"
