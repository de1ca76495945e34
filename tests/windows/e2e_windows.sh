#!/usr/bin/env bash
# The bar, the stats window and the commands window as a user sees and
# handles them: a real pointer on the display, sizes and colours measured on
# screenshots (saved in the results folder), at 96 dots per inch.
source "$(dirname "$0")/lib.sh"
MEASURE="python3 $(dirname "$0")/measure_screenshot.py"

# The simulator reads its script from a pipe, so that chat lines go out
# between the pointer steps.
start_sim_from_pipe() {
  rm -f "$RESULTS/ready" "$RESULTS/sim.pipe"
  mkfifo "$RESULTS/sim.pipe"
  "$WINE" "$SIM_EXE" --script - --exit-at-end \
    --transcript "$(windows_path "$RESULTS")\\transcript.tsv" \
    --messages "$(windows_path "$RESULTS")\\messages.tsv" \
    --ready "$(windows_path "$RESULTS")\\ready" <"$RESULTS/sim.pipe" >"$RESULTS/sim.out" 2>&1 &
  SIM_PID=$!
  exec 3>"$RESULTS/sim.pipe"
  wait_for "simulator ready" 30 test -e "$RESULTS/ready"
}
sim() { printf '%s\n' "$@" >&3; }
sim_count() { grep -cF -- "$1" "$RESULTS/sim.out" || true; }
sim_count_is() { [[ $(sim_count "$1") -ge $2 ]]; }
# owner_line TEXT: the owner types TEXT and the notice NOTICE comes (the
# how-many-th one it is, so that repeated notices are told apart).
owner_line() {
  local text=$1 notice=$2 seen
  seen=$(sim_count "$notice")
  sim "type $text"
  wait_for "notice '$notice'" 20 sim_count_is "$notice" $((seen + 1))
}

# Windows on screen, found by title.
visible_window() { xdotool search --onlyvisible --name "^$1\$" | head -n 1; }
is_visible() { [[ -n $(visible_window "$1") ]]; }
is_hidden() { [[ -z $(visible_window "$1") ]]; }
geometry() {  # prints "X Y W H" of the visible window with that title
  local window X Y WIDTH HEIGHT
  window=$(visible_window "$1")
  [[ -n $window ]] || fail "window '$1' is not on screen"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  echo "$X $Y $WIDTH $HEIGHT"
}
geometry_is() { [[ $(geometry "$1") == "$2" ]]; }
expect_size() {
  local X Y W H
  read -r X Y W H < <(geometry "$1")
  [[ "$W x $H" == "$2" ]] || fail "window '$1' measures $W x $H px, expected $2"
}

# drag_at TITLE X Y DX DY: button down at X,Y of the window, move by DX,DY
# in steps, button up.
drag_at() {
  local X Y W H
  read -r X Y W H < <(geometry "$1")
  xdotool mousemove "$((X + $2))" "$((Y + $3))" mousedown 1
  sleep 0.2
  for _ in 1 2 3 4 5; do
    xdotool mousemove_relative -- "$(($4 / 5))" "$(($5 / 5))"
    sleep 0.05
  done
  sleep 0.2
  xdotool mouseup 1
}
click_at() {  # click_at TITLE X Y
  local X Y W H
  read -r X Y W H < <(geometry "$1")
  xdotool mousemove "$((X + $2))" "$((Y + $3))" click 1
}
# The window keeps its place: give a wrongly started move loop time to act.
expect_unmoved() {
  sleep 0.5
  [[ $(geometry "$1") == "$2" ]] || fail "window '$1' moved from '$2' to '$(geometry "$1")'"
}

# shot NAME TITLE: a screenshot of the whole display, and the window's
# place in it (SHOT_X, SHOT_Y).
shot() {
  local W H
  screenshot "$1"
  SHOT="$RESULTS/$1.png"
  read -r SHOT_X SHOT_Y W H < <(geometry "$2")
}
# measure VERB X Y W H KIND: on the last shot, relative to its window.
measure() { $MEASURE "$1" "$SHOT" $((SHOT_X + $2)) $((SHOT_Y + $3)) "$4" "$5" "$6"; }
expect_at_least() {  # expect_at_least WHAT COUNT MINIMUM
  (($2 >= $3)) || fail "$1: $2 (expected at least $3)"
}
expect_none() { (($2 == 0)) || fail "$1: $2 (expected none)"; }

reset_vornic_state
start_sim_from_pipe
start_vornic
wait_for_sim_output "Loads : [ 1 ]" 40
wait_for "the bar" 10 is_visible Vornic

# --- The bar: 144 x 15 px, black; light name, grey version, red Stats and Exit.
expect_size Vornic "144 x 15"
bar_place=$(geometry Vornic)
shot bar Vornic
expect_at_least "black pixels on the bar" "$(measure count 0 0 144 15 black)" 1500
expect_at_least "light pixels in the name" "$(measure count 0 0 56 15 light)" 20
expect_at_least "grey pixels in the version" "$(measure count 57 0 15 15 gray)" 5
expect_at_least "red pixels in Stats" "$(measure count 72 0 40 15 red)" 20
expect_at_least "red pixels in Exit" "$(measure count 113 0 31 15 red)" 20
expect_none "red pixels left of Stats" "$(measure count 0 0 72 15 red)"
expect_none "light pixels right of the name" "$(measure count 57 0 87 15 light)"
read -r bar_x bar_y _ _ <<<"$bar_place"

# --- Drags: from the name and from the version the bar moves with the pointer.
drag_at Vornic 20 7 100 50
wait_for "the bar to follow a drag from its name" 5 geometry_is Vornic "$((bar_x + 100)) $((bar_y + 50)) 144 15"
drag_at Vornic 64 4 -100 -50
wait_for "the bar to follow a drag from its version" 5 geometry_is Vornic "$bar_place"

# --- Stats: the bar goes, the stats window comes with the stored values.
click_at Vornic 92 7
wait_for "the stats window" 10 is_visible Stats
wait_for "the bar to hide" 5 is_hidden Vornic
expect_size Stats "312 x 210"
stats_place=$(geometry Stats)
shot stats-first Stats
first_stats=$SHOT
first_stats_x=$SHOT_X first_stats_y=$SHOT_Y
expect_at_least "black pixels in the stats window" "$(measure count 0 0 312 210 black)" 50000
expect_at_least "red pixels in Current Stats" "$(measure count 8 8 297 17 red)" 30
expect_none "red pixels outside Current Stats" \
  "$(($(measure count 0 0 312 210 red) - $(measure count 8 8 297 17 red)))"
expect_at_least "yellow pixels in Exit" "$(measure count 64 184 169 17 yellow)" 15
expect_none "yellow pixels outside Exit" \
  "$(($(measure count 0 0 312 210 yellow) - $(measure count 64 184 169 17 yellow)))"
# Frame captions in grey at the frames' tops; frame borders all round.
for frame in "8 40" "160 40" "8 88" "160 88" "80 136"; do
  read -r fx fy <<<"$frame"
  expect_at_least "grey caption of the frame at $fx,$fy" "$(measure count "$fx" "$fy" 137 12 gray)" 20
  expect_at_least "border of the frame at $fx,$fy" "$(measure count "$fx" $((fy + 30)) 137 3 ink)" 130
done
# Values, read where each frame's value label draws (inside its border):
# "0" three times, the same glyph; "1" for loads; a wider "new user".
value_box() { echo "$(($1 + 4)) $(($2 + 16)) 129 14"; }
read -r ignore_box <<<"$(value_box 8 40)"
read -r permi_box <<<"$(value_box 160 40)"
read -r word_box <<<"$(value_box 8 88)"
read -r loads_box <<<"$(value_box 160 88)"
read -r handle_box <<<"$(value_box 80 136)"
same_glyph() {  # same_glyph BOX1 BOX2: differing pixels between two value boxes
  local x1 y1 x2 y2 w h
  read -r x1 y1 w h <<<"$1"
  read -r x2 y2 _ _ <<<"$2"
  $MEASURE diff "$SHOT" $((SHOT_X + x1)) $((SHOT_Y + y1)) "$SHOT" $((SHOT_X + x2)) $((SHOT_Y + y2)) "$w" "$h"
}
# shellcheck disable=SC2086
expect_at_least "light pixels of the ignore value" "$(measure count $ignore_box light)" 10
expect_none "ignore and word values differ" "$(same_glyph "$ignore_box" "$word_box")"
expect_none "ignore and permi values differ" "$(same_glyph "$ignore_box" "$permi_box")"
# shellcheck disable=SC2086
expect_at_least "light pixels of the loads value" "$(measure count $loads_box light)" 5
expect_at_least "loads differs from a counter's 0" "$(same_glyph "$permi_box" "$loads_box")" 10
# shellcheck disable=SC2086
read -r zero_left _ zero_right _ < <(measure bbox $ignore_box light)
# shellcheck disable=SC2086
read -r handle_left _ handle_right _ < <(measure bbox $handle_box light)
((handle_right - handle_left > 3 * (zero_right - zero_left))) ||
  fail "the handle value is $((handle_right - handle_left)) px wide, not a two-word text"

# Nothing of the program shows below the bar: with the bar hidden the strip
# under it looks exactly as it did with the bar shown.
under_bar=$($MEASURE diff "$RESULTS/bar.png" "$bar_x" $((bar_y + 15)) "$first_stats" "$bar_x" $((bar_y + 15)) 144 30)
expect_none "pixels under the bar that changed when it hid" "$under_bar"

# The stats window has no drag.
drag_at Stats 150 120 100 50
expect_unmoved Stats "$stats_place"
# Its Exit brings the bar back, on top, where it was.
click_at Stats 148 192
wait_for "the bar to come back" 10 is_visible Vornic
wait_for "the stats window to hide" 5 is_hidden Stats
[[ $(geometry Vornic) == "$bar_place" ]] || fail "the bar came back at $(geometry Vornic)"
shot bar-again Vornic
expect_at_least "black pixels on the bar shown again" "$(measure count 0 0 144 15 black)" 1500
expect_at_least "red pixels in Exit shown again" "$(measure count 113 0 31 15 red)" 20

# A stored counter changes; the stats window still shows what it read first.
owner_line '!wxadd zzz' "added to word-x list"
expect_setting word 1
# A drag that starts on Stats opens the stats window and never moves the bar.
drag_at Vornic 92 7 100 50
wait_for "the stats window again" 10 is_visible Stats
[[ $(geometry Stats) == "$stats_place" ]] || fail "the stats window came back at $(geometry Stats)"
shot stats-second Stats
changed=$($MEASURE diff "$first_stats" "$first_stats_x" "$first_stats_y" "$SHOT" "$SHOT_X" "$SHOT_Y" 312 210)
expect_none "pixels of the second stats opening that differ from the first" "$changed"
click_at Stats 148 192
wait_for "the bar to come back" 10 is_visible Vornic
[[ $(geometry Vornic) == "$bar_place" ]] || fail "a drag from Stats moved the bar to $(geometry Vornic)"

# --- Commands window: "!cmds" shows it with the note.
owner_line '!cmds' "»»» Showing commands"
wait_for "the commands window" 10 is_visible Commands
expect_size Commands "374 x 250"
shot commands-note Commands
note_shot=$SHOT note_x=$SHOT_X note_y=$SHOT_Y
# List 8,40 145x180 (red items on black), note 184,40 177x185 (light text).
expect_at_least "grey pixels in the header" "$(measure count 8 8 353 17 gray)" 40
expect_at_least "red pixels of the list items" "$(measure count 10 42 120 176 red)" 300
expect_at_least "black pixels behind the list items" "$(measure count 10 42 120 176 black)" 10000
note_lines=$(measure bands 184 40 177 185 light | wc -l)
expect_at_least "lines of the note" "$note_lines" 5
read -r _ _ note_right _ < <(measure bbox 184 40 177 185 light)
((note_right <= 177)) || fail "the note runs past its label"
# The note's text stays inside its label and the window.
expect_none "light pixels right of the note" "$(measure count 361 0 13 250 light)"

# The last items lie below the list's end: the scroll bar's down arrow brings
# them up. Then the items show from the bottom: "!x *", "!wxrem *", "!wxon".
for _ in 1 2 3 4; do click_at Commands 143 207; sleep 0.1; done
sleep 0.3
shot commands-scrolled Commands
mapfile -t item_bands < <(measure bands 8 42 120 176 red)
((${#item_bands[@]} >= 3)) || fail "the list shows ${#item_bands[@]} items"
item_y() { local top bottom; read -r top bottom <<<"$1"; echo $((42 + (top + bottom) / 2)); }
wxon_y=$(item_y "${item_bands[-3]}")
x_y=$(item_y "${item_bands[-1]}")

describe_box="184 40 177 185"
click_at Commands 40 "$wxon_y"
sleep 0.5
shot commands-wxon Commands
wxon_shot=$SHOT wxon_x=$SHOT_X wxon_y0=$SHOT_Y
# shellcheck disable=SC2086
[[ $(measure bands $describe_box light | wc -l) == 1 ]] || fail "the !wxon description is not one line"
# shellcheck disable=SC2086
read -r _ _ wxon_right _ < <(measure bbox $describe_box light)
changed=$($MEASURE diff "$note_shot" $((note_x + 184)) $((note_y + 40)) "$SHOT" $((SHOT_X + 184)) $((SHOT_Y + 40)) 177 185)
expect_at_least "description pixels changed by !wxon" "$changed" 100

click_at Commands 40 "$x_y"
sleep 0.5
shot commands-x Commands
x_shot=$SHOT x_x=$SHOT_X x_y0=$SHOT_Y
# shellcheck disable=SC2086
[[ $(measure bands $describe_box light | wc -l) == 1 ]] || fail "the !x * description is not one line"
# shellcheck disable=SC2086
read -r _ _ x_right _ < <(measure bbox $describe_box light)
# "Ignore someone" is shorter than "Turn on word ignore".
((x_right < wxon_right)) || fail "the !x * description is not shorter than the !wxon one"
changed=$($MEASURE diff "$wxon_shot" $((wxon_x + 184)) $((wxon_y0 + 40)) "$SHOT" $((SHOT_X + 184)) $((SHOT_Y + 40)) 177 185)
expect_at_least "description pixels changed by !x *" "$changed" 50

# A second "!cmds" hides it, a third shows it with the last description kept.
owner_line '!cmds' "»»» Hiding commands"
wait_for "the commands window to hide" 10 is_hidden Commands
owner_line '!cmds' "»»» Showing commands"
wait_for "the commands window again" 10 is_visible Commands
sleep 0.3
shot commands-again Commands
commands_place=$(geometry Commands)
changed=$($MEASURE diff "$x_shot" $((x_x + 184)) $((x_y0 + 40)) "$SHOT" $((SHOT_X + 184)) $((SHOT_Y + 40)) 177 185)
expect_none "description pixels that differ after showing again" "$changed"
# The same item selected, in the same place (the focus frame may differ).
selected_before=$($MEASURE bbox "$x_shot" $((x_x + 10)) $((x_y0 + 42)) 120 176 blue)
selected_now=$(measure bbox 10 42 120 176 blue)
[[ $selected_now != none && $selected_now == "$selected_before" ]] ||
  fail "the selection is at '$selected_now' after showing again, was '$selected_before'"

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
shot commands-end Commands

# Exit on the bar ends the program; the simulator's script ends with the pipe.
click_vornic_bar 128 8
wait_for "vornic.exe to end" 15 process_gone "$VORNIC_PID"
VORNIC_PID=
exec 3>&-
finish_sim >/dev/null
echo "windows: passed"
