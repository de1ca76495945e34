#!/usr/bin/env bash
# Where the lists live, as the owner sees it: a word with a comma is stored
# quoted in C:\windows and caught whole after a restart; when C:\windows
# refuses the save the list moves whole to %LOCALAPPDATA%\Vornic and stays
# there; when both places refuse, the bar's version turns into a red "!"
# with a tooltip and the room hears nothing of it. A directory standing where
# a save's temporary file must go makes the save fail (tests run as root,
# where file modes stop nothing). A folder standing where a list file should
# be is no list, and the list moves at its first change.
source "$(dirname "$0")/lib.sh"
HERE=$(cd "$(dirname "$0")" && pwd)

# The bar on a screenshot: version at 56-73 px of the 144 x 15 bar.
bar_shot() {
  local WINDOW X='' Y WIDTH HEIGHT SCREEN
  eval "$(xdotool search --onlyvisible --name '^Vornic$' getwindowgeometry --shell %1 2>/dev/null)"
  [[ -n $X ]] || fail "the bar is not on screen"
  BAR_X=$X BAR_Y=$Y
  screenshot "$1"
  SHOT=$RESULTS/$1.png
}
check() {
  python3 "$HERE/measure_screenshot.py" check "$SHOT" "$BAR_X" "$BAR_Y" >&2 ||
    fail "measures on $(basename "$SHOT") above"
}
expect_version_shown() {
  bar_shot "$1"
  check <<TABLE
grey pixels of the version       | count 57 0 15 15 gray | >= 5
red pixels where the version is  | count 57 0 15 15 red  | == 0
TABLE
}

reset_vornic_state
printf 'noob\r\n' >"$WINDOWS_DIR/word.txt"
start_sim_from_pipe
sim "join Bob" "join Al"
start_vornic
wait_for_sim_output "Loads : [ 1 ]" 40

# --- C:\windows takes the list: the word with a comma is written quoted.
owner_line '!wxadd go away, loser' "Word [ go away, loser ] added to word-x list"
expect_file "$WINDOWS_DIR/word.txt" 'noob\r\n"go away, loser"\r\n'
[[ ! -e $USER_LISTS_DIR/word.txt ]] || fail "a user's copy was made while C:\\windows took the list"
expect_version_shown bar-stored

# --- C:\windows refuses: the whole list goes to the user's folder, and stays.
mkdir "$WINDOWS_DIR/word.txt.saving"
owner_line '!wxadd  lead' "Word [  lead ] added to word-x list"
expect_file "$USER_LISTS_DIR/word.txt" 'noob\r\n"go away, loser"\r\n" lead"\r\n'
expect_file "$WINDOWS_DIR/word.txt" 'noob\r\n"go away, loser"\r\n'
rmdir "$WINDOWS_DIR/word.txt.saving"
owner_line '!wxadd lamer' "Word [ lamer ] added to word-x list"
expect_file "$USER_LISTS_DIR/word.txt" 'noob\r\n"go away, loser"\r\n" lead"\r\nlamer\r\n'
expect_file "$WINDOWS_DIR/word.txt" 'noob\r\n"go away, loser"\r\n'
expect_version_shown bar-moved

# --- Both places refuse: the room hears only the usual notice, the bar warns.
mkdir "$USER_LISTS_DIR/word.txt.saving"
notices_before=$(sim_count "»»»")
owner_line '!wxadd lost' "Word [ lost ] added to word-x list"
sleep 2
owner_line '!handle?' "Current Handle : [ new user ]"
notices=$(grep -F "»»»" "$RESULTS/sim.out" | tail -n +$((notices_before + 1)) | sed 's/^.*»»» //')
[[ $notices == $'Word [ lost ] added to word-x list\nCurrent Handle : [ new user ]' ]] ||
  fail "the room was told: $notices"
expect_file "$USER_LISTS_DIR/word.txt" 'noob\r\n"go away, loser"\r\n" lead"\r\nlamer\r\n'
bar_shot bar-warning
check <<TABLE
red pixels of the warning sign   | count 57 0 15 15 red  | >= 5
grey pixels where the version was | count 57 0 15 15 gray | == 0
red pixels in Stats              | count 72 0 40 15 red  | >= 20
TABLE
# Its tooltip: the pointer rests on the sign, and a box opens below it.
shot_before="$SHOT $BAR_X $BAR_Y"
xdotool mousemove "$((BAR_X + 64))" "$((BAR_Y + 7))"
sleep 0.3
xdotool mousemove "$((BAR_X + 65))" "$((BAR_Y + 8))"
tooltip_shown() {
  bar_shot bar-tooltip
  python3 "$HERE/measure_screenshot.py" check "$SHOT" "$BAR_X" "$BAR_Y" <<TABLE >/dev/null 2>&1
pixels changed below the sign    | diff 0 16 200 50 $shot_before | >= 300
TABLE
}
wait_for "the warning's tooltip" 10 tooltip_shown
xdotool mousemove 0 0

# Either place taking the list again clears the warning; nothing was lost.
rmdir "$USER_LISTS_DIR/word.txt.saving"
owner_line '!wxadd back' "Word [ back ] added to word-x list"
expect_file "$USER_LISTS_DIR/word.txt" 'noob\r\n"go away, loser"\r\n" lead"\r\nlamer\r\nlost\r\nback\r\n'
expect_version_shown bar-cleared

# --- Restart: the user's copy is the list; every word is caught whole.
exit_by_bar
printf 'noob\r\nstale\r\n' >"$WINDOWS_DIR/word.txt"
start_vornic
wait_for_sim_output "Loads : [ 2 ]" 40
owner_line '!wxon' "Word-x is now [ on ]"
# Lines are handled in order: a catch of "stale" (only in C:\windows now) or
# of "go away" would come before the catches that follow. Each line in a
# read of its own: a line read after another member's may be his text, and
# word-x leaves it.
sim "say Al stale" "wait 0.1" "say Bob go away" "wait 0.1" "say Bob go away, loser"
wait_for_sim_output "caught by word-x for saying ( go away, loser )" 20
sim "say Al lost"
wait_for_sim_output "caught by word-x for saying ( lost )" 20
(($(sim_count "caught by word-x") == 2)) || fail "word-x caught $(sim_count "caught by word-x") lines, expected 2"

# --- A folder named permi.txt in C:\windows holds no list: the first change
# moves the list to the user's folder at once, and the bar warns of nothing.
raise_vornic_bar
exit_by_bar
mkdir "$WINDOWS_DIR/permi.txt"
start_vornic
wait_for_sim_output "Loads : [ 3 ]" 40
owner_line '!px zed' "User [ zed ] added to permi-x"
expect_file "$USER_LISTS_DIR/permi.txt" 'zed\r\n'
[[ -d $WINDOWS_DIR/permi.txt ]] || fail "the folder named permi.txt was touched"
expect_version_shown bar-permi-moved
stop_program VORNIC_PID
exec 3>&-
finish_sim >/dev/null
reset_vornic_state
echo "list places: passed"
