#!/usr/bin/env bash
# The Lists window under Wine, as the owner uses it, with a real pointer and
# keyboard: opened from the bar's right-click menu (and with Shift+F10 and
# the menu key), names and words added with Enter and with a duration,
# removed with Delete (several at once) and with Remove, narrowed by the
# filter; a word that would catch common innocent words named with three of
# them in the answer line; meanwhile it follows what the room's commands and
# an end change.
# The list files, permi-ends.txt, the moderation log and the counters change
# as the room's commands change them; the room sees nothing of the window
# (and reads on: a typed "!handle?" is answered); its place is kept in the
# Guard key; the menu opens the day's log (or says there is none yet) and
# the stats window, and its Exit ends the program. Then, in a Wine prefix
# of its own at 144 dots per inch, the window is laid out larger, nothing
# overlapping. What the window shows is read through its controls by
# vornic_probe (tests/windows/probe).
source "$(dirname "$0")/lib.sh"
PROBE=$BUILD/vornic_probe.exe
LOG_DIR=$USER_LISTS_DIR/logs
ENDS=$USER_LISTS_DIR/permi-ends.txt
reset_vornic_state
"$WINE" reg delete 'HKCU\Software\Vornic\Guard' /f >/dev/null 2>&1 || true
rm -rf "$ENDS" "$USER_LISTS_DIR/flood-lifts.txt" "$LOG_DIR"
printf 'lol\r\n' >"$WINDOWS_DIR/word.txt"

# The controls, by id: the permi-x pane's, then the word-x pane's.
PERMI_HEADING=100 NAME_BOX=102 PERMI_FILTER=106 PERMI_LIST=107 PERMI_REMOVE=108
WORD_HEADING=200 WORD_BOX=202 WORD_FILTER=206 WORD_LIST=207 WORD_REMOVE=208
ALLOW_BOX=302 ALLOW_LIST=307 TRUST_BOX=402 TRUST_LIST=407 TRY_BOX=901 TRY_ANSWER=903

# --- What the window shows, from the last probe.
probe() { "$WINE" "$PROBE" "Vornic Lists" >"$RESULTS/probe.tsv" 2>/dev/null; }
# rows_of ID: the list's rows, "item" or "item@end", joined by ",".
rows_of() {
  awk -F'\t' -v id="$1" '$1 == "row" && $2 == id {
    row = $5; if ($6 != "") row = row "@" $6; out = out (n++ ? "," : "") row }
    END { print out }' "$RESULTS/probe.tsv"
}
text_of() { awk -F'\t' -v id="$1" '$1 == "control" && $2 == id { print $4 }' "$RESULTS/probe.tsv"; }
rows_are() { probe && [[ $(rows_of "$1") == "$2" ]]; }
expect_rows() {  # ID ROWS: the list comes to show exactly these rows
  local pauses=$((${3:-15} * 10))
  until rows_are "$1" "$2"; do
    ((pauses-- > 0)) || fail "list $1 shows '$(rows_of "$1")', expected '$2'"
    sleep 0.1
  done
}
expect_text() {  # ID TEXT
  probe
  [[ $(text_of "$1") == "$2" ]] || fail "control $1 says '$(text_of "$1")', expected '$2'"
}
# click_control ID: a real click in the middle of the control. Raised
# first: without a window manager, a member window that an ignore opened
# can lie above it.
click_control() {
  xdotool windowraise "$(xdotool search --onlyvisible --name '^Vornic Lists$' | head -n 1)"
  sleep 0.2
  probe
  local left top right bottom
  read -r left top right bottom < <(awk -F'\t' -v id="$1" '$1 == "control" && $2 == id {
    print $5, $6, $7, $8 }' "$RESULTS/probe.tsv")
  [[ -n $left ]] || fail "no control $1 in the Lists window"
  xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2)) click 1
  sleep 0.3
}
# The controls lie inside the client area and none overlaps another.
check_layout() {
  probe
  awk -F'\t' '
    $1 == "client" { cl = $2; ct = $3; cr = $4; cb = $5 }
    $1 == "control" && $9 == 1 { n++; id[n] = $2; l[n] = $5; t[n] = $6; r[n] = $7; b[n] = $8 }
    END {
      for (i = 1; i <= n; i++) {
        if (l[i] < cl || t[i] < ct || r[i] > cr || b[i] > cb) { print "control " id[i] " leaves the client area"; bad = 1 }
        if (r[i] - l[i] < 8 || b[i] - t[i] < 8) { print "control " id[i] " is too small"; bad = 1 }
        for (j = i + 1; j <= n; j++)
          if (l[i] < r[j] && l[j] < r[i] && t[i] < b[j] && t[j] < b[i]) { print "controls " id[i] " and " id[j] " overlap"; bad = 1 }
      }
      exit bad
    }' "$RESULTS/probe.tsv" >&2 || fail "the Lists window's layout (probe: $RESULTS/probe.tsv)"
}
size_of() {  # ID: "W H" of the control, or "client"
  awk -F'\t' -v id="$1" '($1 == "client" && id == "client") { print $4 - $2, $5 - $3 }
    ($1 == "control" && $2 == id) { print $7 - $5, $8 - $6 }' "$RESULTS/probe.tsv"
}

# key_menu KEY...: the bar takes the focus (a click on its name), the keys
# open the menu and choose. Wine without a window manager does not hand the
# X server's keyboard to a pop-up window it activates: the keys reach the
# bar here because the Lists window, which had the keyboard, has just
# hidden.
key_menu() {
  raise_vornic_bar
  click_vornic_bar 20 7
  sleep 0.3
  xdotool key "$@"
}
# sim_step LINE...: script lines for the simulator, waited for: a check
# such as await-ignored holds before the test goes on.
steps=0
sim_step() {
  steps=$((steps + 1))
  sim "$@" "print STEP $steps DONE"
  wait_for_sim_output "STEP $steps DONE" 40
}
# wait_log LINE: the moderation log comes to hold the line (event, name,
# detail): the turn that wrote it is over, and so are its member windows.
log_has() { cat "$LOG_DIR"/*.log 2>/dev/null | cut -f3-5 | tr -d '\r' | grep -qxF -- "$1"; }
wait_log() { wait_for "the log line '$1'" 20 log_has "$1"; }
lists_shown() { is_visible "Vornic Lists"; }
geometry_is() { [[ $(geometry "$1") == "$2" ]]; }
lists_hidden() { ! lists_shown; }
end_of() { awk -F'\t' -v name="$1" '$1 == name { sub(/\r$/, "", $2); print $2 }' "$ENDS"; }
# Ends are saved after the notice that reports them: waited for.
has_end() { [[ -n $(end_of "$1" 2>/dev/null) ]]; }

start_sim_from_pipe
sim "join Bobby" "join Al" "join Carla" "join Zed"
start_vornic
wait_for_sim_output "Loads : [ 1 ]" 40
wait_for "the bar" 10 is_visible Vornic

# A timed entry from the room, to end by itself while the window is open.
owner_line '!pxfor 1m zed' "User [ Zed ] added to permi-x for [ 1m ]"
wait_for "Zed's end in permi-ends.txt" 10 has_end Zed
zed_end=$(end_of Zed)

# --- A right-click on the bar and "Lists..." open the window with the lists.
open_menu
choose 1
wait_for "the Lists window" 10 lists_shown
expect_rows $PERMI_LIST "Zed@$zed_end"
expect_rows $WORD_LIST "lol"
expect_text $PERMI_HEADING "Permi-x (1)"
expect_text $WORD_HEADING "Word-x (1)"
check_layout
[[ $(size_of client) == "640 560" && $(size_of $NAME_BOX | cut -d' ' -f2) == 24 ]] ||
  fail "at 96 dpi the window's client area is $(size_of client), its name box $(size_of $NAME_BOX)"

# --- Names, typed: the name box has the focus; Enter adds. Tab to the
# duration, "7" picks "7 days", Enter adds from there too; "a" picks Always.
wait_for "the Lists window to take the keyboard" 10 holds_keyboard "Vornic Lists"
xdotool type --delay 30 'Bobby'
xdotool key Return
expect_file "$WINDOWS_DIR/permi.txt" 'Zed\r\nBobby\r\n'
xdotool type --delay 30 'Al'
xdotool key Tab 7 Return
expect_file "$WINDOWS_DIR/permi.txt" 'Zed\r\nBobby\r\nAl\r\n'
wait_for "Al's end" 10 has_end Al
al_end=$(end_of Al)
seconds=$(($(date -d "$al_end" +%s) - $(date +%s)))
((seconds > 7 * 86400 - 120 && seconds <= 7 * 86400 + 60)) ||
  fail "Al ends at $al_end, $seconds s from now, not 7 days"
click_control $NAME_BOX
xdotool type --delay 30 'Bob'
xdotool key Tab a Return
expect_file "$WINDOWS_DIR/permi.txt" 'Zed\r\nBobby\r\nAl\r\nBob\r\n'
expect_rows $PERMI_LIST "Zed@$zed_end,Bobby,Al@$al_end,Bob"
# None of them was looked for in the room: no member window was opened.
for name in Bobby Al Bob; do
  ! grep -q $'\tmember:'"$name"$'\t' "$RESULTS/messages.tsv" ||
    fail "adding $name in the Lists window worked his member window"
done
sim_step "expect-ignored Bobby no"
# Bobby is caught when he next speaks.
sim_step "say Bobby hello" "await-ignored 15 Bobby yes"
wait_for_sim_output "Owner: »»» User [ Bobby ]"
wait_log $'ignore\tBobby\tBobby'

# --- Words: Enter adds; an all-blank word adds nothing.
click_control $WORD_BOX
xdotool type --delay 30 'noob'
xdotool key Return
xdotool type --delay 30 '   '
xdotool key Return
xdotool type --delay 30 'noobs'
xdotool key Return
expect_file "$WINDOWS_DIR/word.txt" 'lol\r\nnoob\r\nnoobs\r\n'
expect_rows $WORD_LIST "lol,noob,noobs"

# --- The filter narrows as it is typed, and lets go when emptied.
click_control $WORD_FILTER
xdotool type --delay 60 'NOO'
expect_rows $WORD_LIST "noob,noobs"
expect_text $WORD_HEADING "Word-x (2 of 3)"
xdotool key BackSpace BackSpace BackSpace
expect_rows $WORD_LIST "lol,noob,noobs"

# --- Delete removes the selection, several at once: the first row, and
# the next with Shift+Down.
click_control $WORD_LIST
xdotool key Home shift+Down Delete
expect_file "$WINDOWS_DIR/word.txt" 'noobs\r\n'
expect_rows $WORD_LIST "noobs"

# --- The room's commands, while the window is open: it follows them.
owner_line '!wxadd zzz' "Word [ zzz ] added to word-x list"
expect_rows $WORD_LIST "noobs,zzz"
owner_line '!px carla' "User [ Carla ] added to permi-x"
sim_step "expect-ignored Carla yes"
expect_rows $PERMI_LIST "Zed@$zed_end,Bobby,Al@$al_end,Bob,Carla"

# --- Removing takes off exactly the entry chosen: "Bob" goes, "Bobby",
# which holds it, stays. Chosen in the filtered list, removed with Remove.
click_control $PERMI_FILTER
xdotool type --delay 60 'bob'
expect_rows $PERMI_LIST "Bobby,Bob"
click_control $PERMI_LIST
xdotool key End
click_control $PERMI_REMOVE
expect_file "$WINDOWS_DIR/permi.txt" 'Zed\r\nBobby\r\nAl\r\nCarla\r\n'
expect_rows $PERMI_LIST "Bobby"
# Carla, removed with Delete, is unignored in the room without a word.
click_control $PERMI_FILTER
xdotool key BackSpace BackSpace BackSpace
xdotool type --delay 60 'carla'
expect_rows $PERMI_LIST "Carla"
click_control $PERMI_LIST
xdotool key Home Delete
expect_file "$WINDOWS_DIR/permi.txt" 'Zed\r\nBobby\r\nAl\r\n'
sim_step "await-ignored 15 Carla no"
wait_log $'unignore\tCarla\tCarla'
click_control $PERMI_FILTER
xdotool key BackSpace BackSpace BackSpace BackSpace BackSpace
expect_rows $PERMI_LIST "Zed@$zed_end,Bobby,Al@$al_end"

# --- A word that never counts goes into its own file in the user's
# folder; a try of a line says how it reads and what would catch it, and
# nothing of it reaches the room.
click_control $ALLOW_BOX
xdotool type --delay 30 'noobsie*'
xdotool key Return
expect_file "$USER_LISTS_DIR/word-allow.txt" 'noobsie*\r\n'
expect_rows $ALLOW_LIST "noobsie*"
click_control $TRUST_BOX
xdotool type --delay 30 'Regular'
xdotool key Return
expect_file "$USER_LISTS_DIR/trusted.txt" 'Regular\r\n'
expect_rows $TRUST_LIST "Regular"
click_control $TRY_BOX
xdotool type --delay 30 'ZZZ! n00bs noobsies'
xdotool key Return
expect_text $TRY_ANSWER \
  "ZZZ! n00bs noobsies → zzz n00bs noobsies / zzz noobs noobsies: caught by ( noobs ), ( zzz ) (word-x is off); as a name: no permi-x entry catches it"
! grep -q 'n00bs' "$RESULTS/sim.out" || fail "a try reached the room"
screenshot lists-96

# --- A word that would catch common innocent words goes on the list, and
# the answer line names three it would catch; it is the row chosen, and
# Remove takes it off again.
click_control $WORD_BOX
xdotool type --delay 30 'no*'
xdotool key Return
expect_rows $WORD_LIST "noobs,zzz,no*"
expect_text $TRY_ANSWER "Word [ no* ] would catch innocent words such as [ not ], [ now ], [ north ]"
click_control $WORD_REMOVE
expect_file "$WINDOWS_DIR/word.txt" 'noobs\r\nzzz\r\n'
expect_rows $WORD_LIST "noobs,zzz"

# --- Escape hides the window; Shift+F10 on the bar opens the menu, Down
# and Enter choose "Lists..." again: the same place. A drag of its caption
# moves it and of its corner sizes it; the place is kept in the Guard key.
place "Vornic Lists"
first_place="$WX $WY $WW $WH"
click_control $NAME_BOX
xdotool key Escape
wait_for "the Lists window to hide" 10 lists_hidden
key_menu shift+F10
sleep 0.5
xdotool key Down Return
wait_for "the Lists window again" 10 lists_shown
[[ $(geometry "Vornic Lists") == "$first_place" ]] ||
  fail "the Lists window came back at $(geometry "Vornic Lists"), was $first_place"
xdotool windowraise "$(xdotool search --onlyvisible --name '^Vornic Lists$' | head -n 1)"
read -r x0 y0 w0 h0 <<<"$first_place"
xdotool mousemove $((x0 + 200)) $((y0 + 8)) mousedown 1 sleep 0.2 mousemove_relative -- 15 10 \
  sleep 0.05 mousemove_relative -- 15 10 sleep 0.2 mouseup 1
wait_for "the Lists window to follow its caption" 5 \
  geometry_is "Vornic Lists" "$((x0 + 30)) $((y0 + 20)) $w0 $h0"
xdotool mousemove $((x0 + 30 + w0 - 2)) $((y0 + 20 + h0 - 2)) mousedown 1 sleep 0.2 \
  mousemove_relative -- 20 15 sleep 0.05 mousemove_relative -- 20 15 sleep 0.2 mouseup 1
wait_for "the Lists window to follow its corner" 5 \
  geometry_is "Vornic Lists" "$((x0 + 30)) $((y0 + 20)) $((w0 + 40)) $((h0 + 30))"
place "Vornic Lists"
expected_place="$WX $WY $((WX + WW)) $((WY + WH)) 0"
stored_place() { [[ $(reg_value 'HKCU\Software\Vornic\Guard' ListsWindow) == "$expected_place" ]]; }
wait_for "the place '$expected_place' in the Guard key" 10 stored_place
[[ -z $(get_setting ListsWindow) ]] || fail "the window's place went into the Info key"
check_layout

# --- Zed's end comes by itself, and the window follows.
expect_rows $PERMI_LIST "Bobby,Al@$al_end" 150
sim_step "await-ignored 15 Zed no"
wait_log $'unignore\tZed\tZed'
expect_file "$ENDS" "Al\t$al_end\r\n"

# --- The menu key opens the menu too: "Today's log" opens the day's log in
# the text editor.
click_control $NAME_BOX
xdotool key Escape
wait_for "the Lists window to hide" 10 lists_hidden
day=$(date +%F)
key_menu Menu
sleep 0.5
xdotool key Down Down Down Down Return
editor_shown() { xdotool search --onlyvisible --name "$day\\.log" >/dev/null 2>&1; }
wait_for "the day's log in an editor" 20 editor_shown
editor=$(xdotool search --onlyvisible --name "$day\\.log" | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$editor")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
sleep 0.3
xdotool key alt+F4
wait_for "the editor to close" 10 sh -c "! xdotool search --onlyvisible --name '$day\\.log' >/dev/null 2>&1"
# With no log yet for the day, a message box says so.
mv "$LOG_DIR/$day.log" "$RESULTS/kept.log"
open_menu
choose 4
note_shown() { is_visible "Today's log - Vornic"; }
wait_for "the note that there is no log" 10 note_shown
place "Today's log - Vornic"
xdotool mousemove $((WX + WW / 2)) $((WY + WH / 2)) click 1
xdotool key Return
wait_for "the note to close" 10 sh -c "! xdotool search --onlyvisible --name \"^Today's log - Vornic\$\" >/dev/null 2>&1"
[[ ! -e $LOG_DIR/$day.log ]] || cat "$LOG_DIR/$day.log" >>"$RESULTS/kept.log"
mv "$RESULTS/kept.log" "$LOG_DIR/$day.log"

# --- "Stats" does what the bar's Stats does.
open_menu
choose 3
wait_for "the stats window" 10 is_visible Stats
wait_for "the bar to hide" 5 is_hidden Vornic
click_at Stats 148 192
wait_for "the bar to come back" 10 is_visible Vornic

# --- The room was read all along: the positive control.
owner_line '!handle?' "Current Handle : [ new user ]"

# --- The menu's Exit ends the program as the bar's Exit does.
open_menu
choose 6
wait_for "vornic.exe to end" 20 process_gone "$VORNIC_PID"
VORNIC_PID=
wait_for_sim_output "Owner: »»» Unloaded"
exec 3>&-
finish_sim >/dev/null

# The room saw only the start's two notices, the answers to the four
# commands typed there, Bobby's catch and the closing two: nothing of the
# window.
notices=$(awk -F'\t' '$3 == "Owner" && $4 ~ /^»»» /' "$RESULTS/transcript.tsv" | wc -l)
[[ $notices == 9 ]] || fail "$notices notices in the room, expected 9: $(cat "$RESULTS/transcript.tsv")"
! grep -qi 'lists window' "$RESULTS/transcript.tsv" || fail "the room heard of the Lists window"
expect_file "$WINDOWS_DIR/permi.txt" 'Bobby\r\nAl\r\n'
expect_file "$WINDOWS_DIR/word.txt" 'noobs\r\nzzz\r\n'
# The counters as the room's commands raise them: Zed, Bobby, Al, Bob and
# Carla; noob, noobs, zzz and no*.
expect_setting permi 5
expect_setting word 4
# The log names the window as the source of its changes.
cat "$LOG_DIR"/*.log | cut -f3-5 | tr -d '\r' >"$RESULTS/log.txt"
for line in $'list-add\tBobby\tpermi Bobby (Lists window)' \
  $'list-add\tAl\tpermi Al, until '"$al_end"' (Lists window)' \
  $'list-add\tBob\tpermi Bob (Lists window)' \
  $'list-add\t\tword noob (Lists window)' $'list-add\t\tword noobs (Lists window)' \
  $'list-add\t\tword no* (Lists window)' $'list-remove\t\tword no* (Lists window)' \
  $'list-remove\t\tword lol (Lists window)' $'list-remove\t\tword noob (Lists window)' \
  $'list-remove\tBob\tpermi Bob (Lists window)' $'list-remove\tCarla\tpermi Carla (Lists window)' \
  $'list-add\t\tallow noobsie* (Lists window)' $'list-add\tRegular\ttrust Regular (Lists window)' \
  $'unignore\tCarla\tCarla' $'list-add\tZed\tpermi Zed, until '"$zed_end" $'list-expire\tZed\t'; do
  grep -qxF -- "$line" "$RESULTS/log.txt" || fail "the log lacks '$line': $(cat "$RESULTS/log.txt")"
done
[[ $(grep -c '(Lists window)$' "$RESULTS/log.txt") == 13 ]] ||
  fail "the log has other changes from the window: $(grep '(Lists window)' "$RESULTS/log.txt")"
# The ends file is this test's: the tests after it in this prefix (the
# uninstaller's) find the user's folder as they left it.
rm -f "$ENDS"

# --- At 144 dots per inch, in a Wine prefix of its own: the window keeps its
# physical size (1.5 times the pixels) and its layout. Its word-x list holds
# 10,000 words, which the filter narrows as it is typed.
at_144_dpi "$WINE_DIR/lists144"
seq -f 'word%05g' 0 9999 | sed 's/$/\r/' >"$WINEPREFIX/drive_c/windows/word.txt"
start_loaded_session
open_menu
choose 1
wait_for "the Lists window at 144 dpi" 10 lists_shown
wait_for "the Lists window to take the keyboard" 10 holds_keyboard "Vornic Lists"
xdotool type --delay 30 'Bobby'
xdotool key Return
xdotool type --delay 30 'Al'
xdotool key Tab 3 Return
ENDS=$(user_lists_dir)/permi-ends.txt
wait_for "Al's end at 144 dpi" 10 has_end Al
expect_rows $PERMI_LIST "Bobby,Al@$(end_of Al)"
expect_text $WORD_HEADING "Word-x (10000)"
click_control $WORD_FILTER
xdotool type --delay 60 'WORD0123'
expect_rows $WORD_LIST "$(seq -f 'word%05g' 1230 1239 | paste -sd, -)"
expect_text $WORD_HEADING "Word-x (10 of 10000)"
check_layout
[[ $(size_of client) == "960 730" && $(size_of $NAME_BOX | cut -d' ' -f2) == 36 ]] ||
  fail "at 144 dpi the window's client area is $(size_of client), its name box $(size_of $NAME_BOX)"
screenshot lists-144
echo "lists window: passed"
