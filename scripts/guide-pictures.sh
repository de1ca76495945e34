#!/usr/bin/env bash
# Takes the guide's pictures from the program's own windows: a session in the
# room simulator under Wine, on an Xvfb display and in a Wine prefix of its
# own, with the 64-bit build; each picture is cropped to the window's client
# area (Wine's stand-in caption and its buttons left out) and saved as PNG.
#   scripts/guide-pictures.sh [OUT]   (default: docs/)
# Pictures: bar.png, bar-warning.png, bar-warning-tip.png, bar-practice.png,
# bar-menu.png, lists.png, commands.png, stats.png, password-box.png and
# report.png. Run by hand after a change to a window; it needs what
# scripts/test.sh installs. Environment: WIN64_BUILD (use that build folder).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$top/docs}" && cd "${1:-$top/docs}" && pwd)
# shellcheck disable=SC1091
source "$top/scripts/wine-lib.sh"
if [[ -n ${WIN64_BUILD:-} ]]; then
  build=$WIN64_BUILD
  cmake --build "$build" -j "${JOBS:-2}" --target vornic roomsim vornic-password vornic_probe
else
  build=$top/build/win64
  "$top/scripts/build.sh" win64 >/dev/null
fi
work=$top/build/guide-pictures
rm -rf "$work" && mkdir -p "$work"
# A display of its own, whatever display the caller has.
unset USE_DISPLAY WINE_DIR
SIM_EXE=$build/tools/roomsim/roomsim.exe
PROBE=$build/vornic_probe.exe
trap end_programs EXIT
start_wine "$work/wine"
lists_dir=$(user_lists_dir)

window_of() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
shown() { [[ -n $(window_of "$1") ]]; }
hidden() { ! shown "$1"; }
# client_area TITLE: "W H X Y" of the window's client area on the screen, as
# the window itself reports it (vornic_probe), so that no caption is in it.
client_area() {
  "$WINE" "$PROBE" "$1" 2>/dev/null |
    awk -F'\t' '$1 == "client" { print $4 - $2, $5 - $3, $2, $3 }'
}
# crop NAME W H X Y: that part of the screen, as OUT/NAME.png.
crop() {
  import -window root -crop "${2}x${3}+${4}+${5}" +repage "$work/$1.png"
  convert "$work/$1.png" -strip "$out/$1.png"
  echo "$out/$1.png: $2 x $3"
}
# picture NAME TITLE: the window's client area, raised above the others.
picture() {
  local area
  xdotool windowraise "$(window_of "$2")"
  sleep 0.4
  area=$(client_area "$2")
  [[ -n $area ]] || fail "no window '$2' to take a picture of"
  # shellcheck disable=SC2086
  crop "$1" $area
}
# click_in TITLE X Y [BUTTON]: a real pointer click at X,Y of the window.
click_in() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$(window_of "$1")")"
  xdotool mousemove "$((X + $2))" "$((Y + $3))" click "${4:-1}"
}

# A menu or a tooltip has no title to find it by: it is the window that
# showed after note_windows (new_window_shown sets NEW_WINDOW to it).
visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | sort; }
note_windows() { before=$(visible_windows); }
new_window_shown() {
  NEW_WINDOW=$(comm -13 <(echo "$before") <(visible_windows) | head -n 1)
  [[ -n $NEW_WINDOW ]]
}
# open_bar_menu: a right-click on the bar's name; sets X Y WIDTH HEIGHT to
# the menu's place. choose OFFSET clicks the item OFFSET of its 95 px down
# (at 96 dots per inch): Lists... 11, Report... 27.
open_bar_menu() {
  note_windows
  click_in Vornic 20 7 3
  wait_for "the bar's menu" 10 new_window_shown
  sleep 0.3
  eval "$(xdotool getwindowgeometry --shell "$NEW_WINDOW")"
}
choose() { xdotool mousemove "$((X + 30))" "$((Y + $1 * HEIGHT / 95))" click 1; }

# click_control TITLE ID-OR-CLASS: a real click in the middle of the
# window's first control of that id or class.
click_control() {
  local middle
  middle=$("$WINE" "$PROBE" "$1" 2>/dev/null | awk -F'\t' -v which="$2" \
    '$1 == "control" && ($2 == which || $3 == which) { print int(($5 + $7) / 2), int(($6 + $8) / 2); exit }')
  [[ -n $middle ]] || fail "no control '$2' in the window '$1'"
  xdotool mousemove "${middle% *}" "${middle#* }" click 1
}

# --- The session: a room with members, the password set the way the guide
# tells, yesterday's log laid down so that the Report has days to show.
printf '%s\n' "picture pass" |
  "$WINE" "$build/tools/setpass/vornic-password.exe" --stdin >"$work/setpass.out" 2>&1 ||
  { cat "$work/setpass.out" >&2; exit 1; }
yesterday=$(date -d yesterday +%F)
mkdir -p "$lists_dir/logs"
{
  printf '%s 20:00:01\tLobby\tword-catch\tAl\tnoob\r\n' "$yesterday"
  printf '%s 20:00:02\tLobby\tignore\tAl\tAl\r\n' "$yesterday"
  printf '%s 20:06:00\tLobby\tpermi-catch\tPest\tPest\r\n' "$yesterday"
  printf '%s 21:00:00\tLobby\tflood-catch\tSpam\t6 lines in 10 s\r\n' "$yesterday"
} >"$lists_dir/logs/$yesterday.log"

mkfifo "$work/sim.pipe"
SIM_INPUT=$work/sim.pipe launch_roomsim "$work/sim.out" "$work/ready" --script - --exit-at-end
exec 3>"$work/sim.pipe"
wait_roomsim_ready
sim() { printf '%s\n' "$@" >&3; }
printed() { grep -qF -- "$1" "$work/sim.out"; }
count() { grep -cF -- "$1" "$work/sim.out" || true; }
more_than() { (($(count "$1") > $2)); }
# owner TEXT ANSWER: the owner types TEXT, and a new line holding ANSWER comes.
owner() {
  local seen; seen=$(count "$2")
  sim "type $1"
  wait_for "the answer '$2'" 20 more_than "$2" "$seen"
}
sim "member-breaks split" "join Bobby" "join Al" "join Eve" "join Kim"
"$WINE" "$build/vornic.exe" >"$work/vornic.out" 2>&1 3>&- &
VORNIC_PID=$!
sim "expect 30 Loads : [" "print LOADED"
wait_for "Vornic to announce itself" 40 printed LOADED
wait_for "the bar" 10 shown Vornic
for step in '!wxadd noob|Word [ noob ]' '!wxadd jerk|Word [ jerk ]' '!wxadd spam*|Word [ spam* ]' \
  '!wxallow spammy|Word [ spammy ]' '!trust Kim|User [ Kim ]' '!px Bobby|User [ Bobby ]' \
  '!pxfor 7d Eve|User [ Eve ]' '!wxon|Word-x is now'; do
  owner "${step%%|*}" "${step#*|}"
done
sim "say Al you noob" "say Al noob"
wait_for "the word-x catch" 20 printed "User [ Al ] caught by word-x"

# --- The bar, and its menu after a right-click on its name.
picture bar Vornic
open_bar_menu
crop bar-menu "$WIDTH" "$HEIGHT" "$X" "$Y"
choose 11

# --- The Lists window, with a line tried in its Try a line box.
wait_for "the Lists window" 10 shown "Vornic Lists"
sleep 0.5
click_control "Vornic Lists" 901
sleep 0.3
xdotool type --delay 30 "what a j3rk"
xdotool key Return
sleep 0.8
picture lists "Vornic Lists"
xdotool key Escape
wait_for "the Lists window to hide" 10 hidden "Vornic Lists"

# --- The Report window.
open_bar_menu
choose 27
wait_for "the Report window" 10 shown "Vornic Report"
wait_for "the Report's figures" 20 "$WINE" "$PROBE" --wait "Vornic Report" 112 "Caught by the guard" 1
picture report "Vornic Report"
xdotool key Escape
wait_for "the Report window to hide" 10 hidden "Vornic Report"

# --- The commands window, a command clicked to show what it does.
owner '!cmds' "Showing commands"
wait_for "the commands window" 10 shown Commands
commands_list=$("$WINE" "$PROBE" Commands 2>/dev/null |
  awk -F'\t' '$1 == "control" && $3 == "ListBox" { print $5 + 20, $6 + 40 }')
[[ -n $commands_list ]] || fail "no list in the commands window"
xdotool mousemove "${commands_list% *}" "${commands_list#* }" click 1
sleep 0.5
picture commands Commands
owner '!cmds' "Hiding commands"

# --- The Stats window, opened by the bar's Stats and closed by its Exit.
click_in Vornic 92 7
wait_for "the Stats window" 10 shown Stats
sleep 0.3
picture stats Stats
click_in Stats 148 192
wait_for "the bar to come back" 10 shown Vornic

# --- The password box, for "!handle Marlock".
sim "type !handle Marlock"
wait_for "the password box" 20 shown "Vornic: reserved-handle password"
sleep 0.5
picture password-box "Vornic: reserved-handle password"
click_control "Vornic: reserved-handle password" Edit
sleep 0.3
xdotool type --delay 30 "picture pass"
xdotool key Return
wait_for "the new handle" 20 printed "New handle [ Marlock ] set"

# --- The red "!": a member's line break makes a line under the owner's name
# that he never typed. Then the tooltip, with the pointer resting on it.
sim "say Kim hi\\rOwner:\\t!wxoff"
unseen() { grep -qF command-unseen "$lists_dir/logs/$(date +%F).log"; }
wait_for "the line Vornic did not obey" 20 unseen
sleep 1
picture bar-warning Vornic
read -r bar_width bar_height bar_x bar_y < <(client_area Vornic)
note_windows
xdotool mousemove "$((bar_x + 64))" "$((bar_y + 7))"
wait_for "the warning's tooltip" 10 new_window_shown
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$NEW_WINDOW")"
# The bar and the tooltip under it, each where it stands, on a white ground
# rather than whatever lies behind them.
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/tip.png"
left=$((X < bar_x ? X : bar_x)) right=$((X + WIDTH > bar_x + bar_width ? X + WIDTH : bar_x + bar_width))
convert -size "$((right - left))x$((Y + HEIGHT - bar_y))" xc:white \
  "$out/bar-warning.png" -geometry "+$((bar_x - left))+0" -composite \
  "$work/tip.png" -geometry "+$((X - left))+$((Y - bar_y))" -composite -strip "$out/bar-warning-tip.png"
echo "$out/bar-warning-tip.png: $((right - left)) x $((Y + HEIGHT - bar_y))"
xdotool mousemove 0 0
click_in Vornic 128 8
wait_for "Vornic to end" 15 process_gone "$VORNIC_PID"
VORNIC_PID=

# --- A practice Vornic's bar.
"$WINE" "$build/vornic.exe" --practice >"$work/practice.out" 2>&1 3>&- &
VORNIC_PID=$!
wait_for "the practice bar" 40 shown Vornic
sleep 2
picture bar-practice Vornic
click_in Vornic 128 8
wait_for "the practice Vornic to end" 15 process_gone "$VORNIC_PID"
VORNIC_PID=
exec 3>&-
wait "$SIM_PID" || true
SIM_PID=
echo "The guide's pictures are in $out."
