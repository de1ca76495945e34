#!/usr/bin/env bash
# The bar, the stats window and the commands window as a user sees and
# handles them: a real pointer on the display, sizes and colours measured on
# screenshots (saved in the results folder), at 96 dots per inch, and the
# bar's size at 144.
source "$(dirname "$0")/lib.sh"
HERE=$(cd "$(dirname "$0")" && pwd)
measure_tool() { python3 "$HERE/measure_screenshot.py" "$@"; }

geometry_is() { [[ $(geometry "$1") == "$2" ]]; }
expect_size() {
  place "$1"
  [[ "$WW x $WH" == "$2" ]] || fail "window '$1' measures $WW x $WH px, expected $2"
}

# drag_at TITLE X Y DX DY: button down at X,Y of the window, move by DX,DY
# in steps, button up (one xdotool run, so the steps keep their pace).
drag_at() {
  local steps=()
  place "$1"
  for _ in 1 2 3 4 5; do
    steps+=(mousemove_relative -- "$(($4 / 5))" "$(($5 / 5))" sleep 0.05)
  done
  xdotool mousemove "$((WX + $2))" "$((WY + $3))" mousedown 1 sleep 0.2 "${steps[@]}" \
    sleep 0.2 mouseup 1
}
# The window keeps its place: give a wrongly started move loop time to act.
expect_unmoved() {
  sleep 0.5
  [[ $(geometry "$1") == "$2" ]] || fail "window '$1' moved from '$2' to '$(geometry "$1")'"
}

# shot NAME TITLE: a screenshot of the whole display, and the window's
# place in it (SHOT_X, SHOT_Y).
shot() {
  screenshot "$1"
  SHOT="$RESULTS/$1.png"
  place "$2"
  SHOT_X=$WX SHOT_Y=$WY
}
# Measurements on the last shot, boxes relative to its window: `values
# QUERY...` prints the answers, `check` takes a table on standard input.
values() { measure_tool values "$SHOT" "$SHOT_X" "$SHOT_Y" "$@"; }
check() { measure_tool check "$SHOT" "$SHOT_X" "$SHOT_Y" >&2 || fail "measures on $(basename "$SHOT") above"; }

reset_vornic_state
start_sim_from_pipe
start_vornic
wait_for_sim_output "Loads : [ 1 ]" 40
wait_for "the bar" 10 is_visible Vornic

# --- The bar: 144 x 15 px, black; light name, grey version, red Stats and Exit
# (name 0-56, version 56-73, Stats 72-113, Exit 112-145 px).
expect_size Vornic "144 x 15"
bar_place=$(geometry Vornic)
read -r bar_x bar_y _ _ <<<"$bar_place"
shot bar Vornic
bar_shot=$SHOT
check <<TABLE
black pixels on the bar          | count 0 0 144 15 black  | >= 1500
light pixels in the name         | count 0 0 56 15 light   | >= 20
grey pixels in the version       | count 57 0 15 15 gray   | >= 5
red pixels in Stats              | count 72 0 40 15 red    | >= 20
red pixels in Exit               | count 113 0 31 15 red   | >= 20
red pixels left of Stats         | count 0 0 72 15 red     | == 0
light pixels right of the name   | count 57 0 87 15 light  | == 0
TABLE

# --- Drags: from the name and from the version the bar follows the pointer.
drag_at Vornic 20 7 100 50
wait_for "the bar to follow a drag from its name" 5 \
  geometry_is Vornic "$((bar_x + 100)) $((bar_y + 50)) 144 15"
drag_at Vornic 64 4 -100 -50
wait_for "the bar to follow a drag from its version" 5 geometry_is Vornic "$bar_place"

# --- Stats: the bar goes, the stats window comes with the stored values.
click_at Vornic 92 7
wait_for "the stats window" 10 is_visible Stats
wait_for "the bar to hide" 5 is_hidden Vornic
expect_size Stats "312 x 210"
stats_place=$(geometry Stats)
shot stats-first Stats
first_stats="$SHOT $SHOT_X $SHOT_Y"
# "Current Stats" in red at 8,8 297x17, "Exit" in yellow at 64,184 169x17;
# frames at 8,40 160,40 8,88 160,88 80,136 (137x33) with grey captions (their
# upper half above the border line), each
# value label 16 px below the frame's top. The values: three "0" (the same
# glyph), "1" for loads, and the two words "new user", wider than a "0".
check <<TABLE
black pixels                     | count 0 0 312 210 black   | >= 50000
red pixels in Current Stats      | count 8 8 297 17 red      | >= 30
red pixels above it              | count 0 0 312 8 red       | == 0
red pixels below it              | count 0 25 312 185 red    | == 0
yellow pixels in Exit            | count 64 184 169 17 yellow | >= 15
yellow pixels above Exit         | count 0 0 312 184 yellow  | == 0
yellow pixels beside Exit        | count 0 184 64 26 yellow  | == 0
yellow pixels right of Exit      | count 233 184 79 26 yellow | == 0
grey caption of Have Been Ignored | count 8 40 137 6 gray    | >= 20
grey caption of Have Been Permi-xed | count 160 40 137 6 gray | >= 20
grey caption of # of ignored words | count 8 88 137 6 gray   | >= 20
grey caption of # of loads       | count 160 88 137 6 gray   | >= 20
grey caption of Current Handle   | count 80 136 137 6 gray   | >= 20
bottom border of frame 2         | count 8 70 137 3 ink      | >= 130
bottom border of frame 6         | count 80 166 137 3 ink    | >= 130
light pixels of the ignore value | count 12 56 129 14 light  | >= 10
ignore and word values differ    | same 12 56 12 104 129 14  | == 0
ignore and permi values differ   | same 12 56 164 56 129 14  | == 0
light pixels of the loads value  | count 164 104 129 14 light | >= 5
loads differs from permi's 0     | same 164 56 164 104 129 14 | >= 10
width of a 0                     | width 12 56 129 14 light  | <= 10
width of the handle              | width 84 152 129 14 light | >= 30
TABLE

# Nothing of the program shows below the bar: with the bar hidden the strip
# under it looks exactly as it did with the bar shown.
measure_tool check "$SHOT" "$bar_x" "$bar_y" <<TABLE >&2 || fail "the bar showed something below its 15 px"
pixels under the bar changed when it hid | diff 0 15 144 30 $bar_shot $bar_x $bar_y | == 0
TABLE

# The stats window has no drag (it reopens where it was, below).
drag_at Stats 150 120 100 50
expect_unmoved Stats "$stats_place"
# Its Exit brings the bar back, on top, where it was.
click_at Stats 148 192
wait_for "the bar to come back" 10 is_visible Vornic
wait_for "the stats window to hide" 5 is_hidden Stats
[[ $(geometry Vornic) == "$bar_place" ]] || fail "the bar came back at $(geometry Vornic)"
shot bar-again Vornic
check <<TABLE
black pixels on the bar shown again | count 0 0 144 15 black | >= 1500
red pixels in Exit shown again   | count 113 0 31 15 red     | >= 20
TABLE

# A stored counter changes; the stats window still shows what it read first.
owner_line '!wxadd zzz' "added to word-x list"
expect_setting word 1
# A press on Stats or Exit released away from it does nothing and never
# moves the bar; the program still answers, and a click on Stats still opens.
drag_at Vornic 92 7 100 50
drag_at Vornic 128 8 100 50
expect_unmoved Vornic "$bar_place"
is_hidden Stats || fail "a press on Stats released elsewhere opened the stats window"
owner_line '!handle?' "Current Handle : [ new user ]"
process_gone "$VORNIC_PID" && fail "a press on Exit released elsewhere ended the program"
click_at Vornic 92 7
wait_for "the stats window again" 10 is_visible Stats
[[ $(geometry Stats) == "$stats_place" ]] || fail "the stats window came back at $(geometry Stats)"
shot stats-second Stats
check <<TABLE
pixels differing from the first opening | diff 0 0 312 210 $first_stats | == 0
TABLE
click_at Stats 148 192
wait_for "the bar to come back" 10 is_visible Vornic
[[ $(geometry Vornic) == "$bar_place" ]] || fail "the bar came back at $(geometry Vornic)"

# --- Commands window: "!cmds" shows it with the note. Header 8,8 353x17,
# list 8,40 145x180 (red items on black inside a 2 px edge), description
# 184,40 177x185.
owner_line '!cmds' "»»» Showing commands"
wait_for "the commands window" 10 is_visible Commands
expect_size Commands "374 x 250"
shot commands-note Commands
note_shot="$SHOT $SHOT_X $SHOT_Y"
check <<TABLE
grey text in the header          | count 12 10 345 13 gray   | >= 40
red pixels of the list items     | count 10 42 120 176 red   | >= 300
black pixels behind the items    | count 10 42 120 176 black | >= 10000
lines of the note                | lines 184 40 177 185 light | >= 5
light pixels right of the note   | count 361 0 13 250 light  | == 0
light pixels below the note      | count 184 225 177 25 light | == 0
TABLE

# The last items lie below the list's end: the scroll bar's down arrow brings
# them up, a line a click; clicks once the end shows change nothing, so there
# are more than the list needs (37 items, 12 in view). Then the items show
# from the bottom: "!x *", "!wxwords *", "!wxwords", "!wxunallow *",
# "!wxrem *", "!wxon".
for _ in $(seq 40); do click_at Commands 143 207; sleep 0.1; done
sleep 0.3
shot commands-scrolled Commands
IFS=, read -r -a item_bands <<<"$(values "bands 8 42 120 176 red")"
((${#item_bands[@]} >= 6)) || fail "the list shows ${#item_bands[@]} items"
item_y() { local top bottom; read -r top bottom <<<"$1"; echo $((42 + (top + bottom) / 2)); }
wxon_y=$(item_y "${item_bands[-6]}")
x_y=$(item_y "${item_bands[-1]}")

click_at Commands 40 "$wxon_y"
sleep 0.5
shot commands-wxon Commands
wxon_shot="$SHOT $SHOT_X $SHOT_Y"
wxon_right=$(values "right 184 40 177 185 light")
check <<TABLE
lines of the !wxon description   | lines 184 40 177 185 light | == 1
pixels changed from the note     | diff 184 40 177 185 $note_shot | >= 100
TABLE

click_at Commands 40 "$x_y"
sleep 0.5
shot commands-x Commands
x_shot="$SHOT $SHOT_X $SHOT_Y"
selected=$(values "bbox 10 42 120 176 blue")
# "Ignore someone" ends left of where "Turn on word ignore" ended.
check <<TABLE
lines of the !x * description    | lines 184 40 177 185 light | == 1
end of the !x * description      | right 184 40 177 185 light | < $wxon_right
pixels changed from !wxon's      | diff 184 40 177 185 $wxon_shot | >= 50
TABLE

# A second "!cmds" hides it, a third shows it with the last description and
# selection kept (only the focus frame may differ).
owner_line '!cmds' "»»» Hiding commands"
wait_for "the commands window to hide" 10 is_hidden Commands
owner_line '!cmds' "»»» Showing commands"
wait_for "the commands window again" 10 is_visible Commands
sleep 0.3
shot commands-again Commands
commands_place=$(geometry Commands)
check <<TABLE
description pixels changed       | diff 184 40 177 185 $x_shot | == 0
TABLE
[[ $selected != none && $(values "bbox 10 42 120 176 blue") == "$selected" ]] ||
  fail "the selection is at '$(values "bbox 10 42 120 176 blue")' after showing again, was '$selected'"

# Dragged by its header only: not from the list, not from the description.
drag_at Commands 80 16 100 50
read -r cx cy _ _ <<<"$commands_place"
wait_for "the commands window to follow a drag from its header" 5 \
  geometry_is Commands "$((cx + 100)) $((cy + 50)) 374 250"
commands_place=$(geometry Commands)
drag_at Commands 40 100 100 50
expect_unmoved Commands "$commands_place"
drag_at Commands 270 150 -100 -50
expect_unmoved Commands "$commands_place"
# A drag from the header after them moves it by exactly its own distance,
# so the two before it, handled first, moved nothing.
drag_at Commands 80 16 50 25
read -r cx cy _ _ <<<"$commands_place"
wait_for "the commands window to follow a second header drag" 5 \
  geometry_is Commands "$((cx + 50)) $((cy + 25)) 374 250"
shot commands-end Commands

# Exit on the bar ends the program; the simulator's script ends with the pipe.
exit_by_bar
# Every click went to our windows: none fell through to the simulator's,
# which lie beneath the bar and the stats window. A click where the bar was
# does reach the simulator, and shows in its log.
pointer_lines() { grep -c $'\tpointer:' "$RESULTS/messages.tsv" || true; }
pointer_lines_at_least() { (($(pointer_lines) >= $1)); }
[[ $(pointer_lines) == 0 ]] ||
  fail "pointer buttons reached the simulator: $(grep $'\tpointer:' "$RESULTS/messages.tsv")"
xdotool mousemove "$((bar_x + 20))" "$((bar_y + 7))" click 1
wait_for "a click on the simulator in its log" 10 pointer_lines_at_least 2
exec 3>&-
finish_sim >/dev/null

# --- At 144 dots per inch, set in a Wine prefix of its own, the windows keep
# their physical size: the bar measures 216 x 23 px, its labels scaled along
# (name 0-85, version 84-109, Stats 108-170, Exit 168-217 px).
# The clean-up ends this setup, as the script started it.
at_144_dpi "$WINE_DIR/dpi144"
start_loaded_session
expect_size Vornic "216 x 23"
shot bar Vornic
check <<TABLE
black pixels on the bar          | count 0 0 216 23 black  | >= 3500
light pixels in the name         | count 0 0 84 23 light   | >= 40
grey pixels in the version       | count 86 0 22 23 gray   | >= 8
red pixels in Stats              | count 108 0 60 23 red   | >= 40
red pixels in Exit               | count 170 0 46 23 red   | >= 40
red pixels left of Stats         | count 0 0 108 23 red    | == 0
light pixels right of the name   | count 86 0 130 23 light | == 0
TABLE
echo "windows: passed"
