#!/usr/bin/env bash
# Installs what is missing, builds, and plays tools/roomsim/demo.script: the
# room simulator and Vornic under Wine, every command of the commands window
# and both catches (the reserved handle with a password set beforehand by
# vornic-password and typed into Vornic's password box), the room's
# transcript printed live with the time of each line, screenshots in
# build/demo/*.png and a summary at the end: each command with the answer
# seen, the catches, the registry, the lists and the session's moderation log.
# Vornic plays with the practice profile (--practice), as the Start menu's
# "Practise in the room simulator" does, so the demo keeps apart from any
# settings and lists of the owner's even in a Wine setup of one's own.
# With $DISPLAY set the session plays on that display and the simulator stays
# open afterwards, with Vornic started again, for typing by hand; without one
# it plays on the display $USE_DISPLAY names, or else on a private Xvfb, and
# ends with the script.
#   scripts/demo.sh          the 64-bit programs
#   scripts/demo.sh --x86    the 32-bit ones (Vornic, its password tool and
#                            the simulator), as on a 32-bit Windows
# Environment: WIN64_BUILD, WIN32_BUILD (use that build folder), DEMO_DIR
# (default build/demo).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
arch=win64
case ${1:-} in
  '') ;;
  --x86) arch=win32 ;;
  *) echo "usage: $0 [--x86]" >&2; exit 2 ;;
esac
# shellcheck disable=SC1091
source "$top/scripts/wine-lib.sh"
"$top/scripts/install-deps.sh"
if [[ $arch == win32 ]] && ! wine_runs_32bit; then
  echo "demo: this machine cannot run 32-bit Windows programs (no wine32:i386, or a kernel without" \
    "32-bit x86 support); scripts/demo.sh without --x86 plays the 64-bit ones" >&2
  exit 1
fi
given_build=WIN64_BUILD
[[ $arch == win32 ]] && given_build=WIN32_BUILD
if [[ -n ${!given_build:-} ]]; then
  build=${!given_build}
  cmake --build "$build" -j "${JOBS:-2}" --target vornic roomsim vornic-password vornic_probe
else
  build=$top/build/$arch
  "$top/scripts/build.sh" "$arch"
fi
demo=${DEMO_DIR:-$top/build/demo}
rm -rf "$demo" && mkdir -p "$demo"
interactive=${DISPLAY:+yes}
export USE_DISPLAY=${USE_DISPLAY:-${DISPLAY:-}}

SIM_EXE=$build/tools/roomsim/roomsim.exe
tail_pid=''
cleanup() {
  [[ -z $tail_pid ]] || kill "$tail_pid" 2>/dev/null || true
  end_programs
}
trap cleanup EXIT
start_wine "$demo/wine"

# The reserved handle's password, set the way the guide tells (the demo's
# Wine setup is its own, so nobody's real password is touched).
demo_password="demo pass 42"
printf '%s\n' "$demo_password" |
  "$WINE" "$build/tools/setpass/vornic-password.exe" --stdin --practice >"$demo/setpass.out" 2>&1 ||
  { cat "$demo/setpass.out" >&2; exit 1; }
echo "The practice reserved-handle password is set to '$demo_password' with vornic-password --stdin --practice."

# The room keeps its last 30 lines, as a real client's bounded history does.
sim_args=(--script "$(windows_path "$top/tools/roomsim/demo.script")" --history 30
  --transcript "$(windows_path "$demo")\\transcript.tsv"
  --messages "$(windows_path "$demo")\\messages.tsv")
[[ -n $interactive ]] || sim_args+=(--exit-at-end)

echo "Vornic demo: the room's transcript follows, [time] Room: Sender: text."
SIM_ERRORS=$demo/sim.err launch_roomsim "$demo/sim.out" "$demo/ready" "${sim_args[@]}"
touch "$demo/sim.out"
tail -n +1 -f "$demo/sim.out" &
tail_pid=$!
SIM_READY_SECONDS=120 wait_roomsim_ready
"$WINE" "$build/vornic.exe" --practice &
VORNIC_PID=$!

printed() { grep -qxF -- "$1" "$demo/sim.out"; }
wait_for_marker() {
  until printed "$1"; do
    kill -0 "$SIM_PID" 2>/dev/null || { echo "demo: the simulator ended early" >&2; exit 1; }
    sleep 0.2
  done
}
window_of() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true; }
# Under Wine with no window manager, the simulator's frame can end up stacked
# above Vornic's topmost windows once it activates a member window; raise
# Vornic's windows on the X side before a screenshot or a click.
raise() {
  local name window
  for name in Vornic Commands Stats; do
    window=$(window_of "$name")
    [[ -z $window ]] || xdotool windowraise "$window"
  done
  sleep 0.2
}
shot() { raise; import -window root "$demo/$1.png"; }
# click WINDOW-NAME X Y: a real pointer click at pixel X,Y of that window.
click() {
  local window
  window=$(window_of "$1")
  [[ -n $window ]] || { echo "demo: no '$1' window on screen" >&2; return 1; }
  raise
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove "$((X + $2))" "$((Y + $3))" click 1
}
visible() { [[ -n $(window_of "$1") ]]; }
# answer_password_box: clicks into Vornic's password box, types the password
# and presses Enter.
answer_password_box() {
  local box=''
  for _ in $(seq 300); do
    box=$(window_of "Vornic: reserved-handle password")
    [[ -n $box ]] && break
    sleep 0.1
  done
  [[ -n $box ]] || { echo "demo: the password box did not show" >&2; return 1; }
  eval "$(xdotool getwindowgeometry --shell "$box")"
  xdotool mousemove "$((X + WIDTH / 2))" "$((Y + HEIGHT * 45 / 100))" click 1
  sleep 0.3
  import -window root "$demo/password-box.png"
  xdotool type --delay 30 "$demo_password"
  xdotool key Return
}
wait_visible() { for _ in $(seq 50); do visible "$1" && return 0; sleep 0.1; done; return 1; }

# choose_from_bar_menu OFFSET: a right-click on the bar, then a click on the
# menu's item OFFSET of its 95 pixels down (at 96 dpi).
choose_from_bar_menu() {
  local bar menu before
  bar=$(window_of Vornic)
  [[ -n $bar ]] || { echo "demo: no bar on screen" >&2; return 1; }
  raise
  before=$(xdotool search --onlyvisible --name '' 2>/dev/null | sort)
  eval "$(xdotool getwindowgeometry --shell "$bar")"
  xdotool mousemove "$((X + 20))" "$((Y + 7))" click 3
  for _ in $(seq 50); do
    menu=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --name '' 2>/dev/null | sort) | head -n 1)
    [[ -n $menu ]] && break
    sleep 0.1
  done
  [[ -n $menu ]] || { echo "demo: the bar's menu did not show" >&2; return 1; }
  eval "$(xdotool getwindowgeometry --shell "$menu")"
  xdotool mousemove "$((X + 30))" "$((Y + $1 * HEIGHT / 95))" click 1
}

# The Lists window, as the owner uses it: a right-click on the bar, a click
# on the menu's first item, then keys: a name with the duration "7 days"
# (Tab, "7", Enter) and, in the word box, a word (Enter). A screenshot of
# the window alone goes to $demo/NAME.png; Escape hides the window again.
# The word box is found by reading the window's controls (vornic_probe).
lists_window_shot() {  # NAME PERMI-NAME WORD
  # The first item, "Lists...", lies 11 of the menu's 95 pixels down at 96 dpi.
  choose_from_bar_menu 11 || return 1
  wait_visible "Vornic Lists" || { echo "demo: the Lists window did not show" >&2; return 1; }
  sleep 0.5
  xdotool type --delay 40 "$2"
  xdotool key Tab 7 Return
  sleep 0.5
  local box
  box=$("$WINE" "$build/vornic_probe.exe" "Vornic Lists" 2>/dev/null |
    awk -F'\t' '$1 == "control" && $2 == 202 { print int(($5 + $7) / 2), int(($6 + $8) / 2) }')
  [[ -n $box ]] || { echo "demo: no word box in the Lists window" >&2; return 1; }
  xdotool mousemove ${box% *} ${box#* } click 1
  sleep 0.3
  xdotool type --delay 40 "$3"
  xdotool key Return
  sleep 1
  local lists
  lists=$(window_of "Vornic Lists")
  xdotool windowraise "$lists"
  sleep 0.3
  eval "$(xdotool getwindowgeometry --shell "$lists")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$demo/$1.png"
  xdotool key Escape
}

# The Report window: a right-click on the bar and a click on the menu's
# second item; a screenshot of the window alone goes to $demo/NAME.png, and
# Escape hides it again.
report_window_shot() {  # NAME
  local report
  # "Report..." lies 27 of the menu's 95 pixels down at 96 dpi.
  choose_from_bar_menu 27 || return 1
  wait_visible "Vornic Report" || { echo "demo: the Report window did not show" >&2; return 1; }
  sleep 1
  report=$(window_of "Vornic Report")
  xdotool windowraise "$report"
  sleep 0.3
  eval "$(xdotool getwindowgeometry --shell "$report")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$demo/$1.png"
  xdotool windowfocus "$report" 2>/dev/null || true
  xdotool key Escape
}

# Positions in pixels inside Vornic's windows: the bar's Stats and Exit labels,
# the stats window's Exit label.
wait_for_marker "BOX password"
answer_password_box || true
wait_for_marker "SHOT bar"
shot bar
wait_for_marker "LISTS"
lists_window_shot lists Zed lamer || true
wait_for_marker "REPORT"
report_window_shot report || true
wait_for_marker "SHOT commands"
shot commands
wait_for_marker "CLICK stats"
click Vornic 92 8
wait_visible Stats || echo "demo: the stats window did not show" >&2
sleep 0.5
shot stats
click Stats 148 192 || true
wait_visible Vornic || echo "demo: the bar did not come back" >&2
wait_for_marker "CLICK exit"
click Vornic 128 8
wait "$VORNIC_PID" || true
VORNIC_PID=

# The script goes on past a failed check, so its last marker always comes.
wait_for_marker "-- Scripted session over."
if [[ -z $interactive ]]; then
  wait "$SIM_PID" || true
  SIM_PID=
fi
sleep 0.3
kill "$tail_pid" 2>/dev/null || true
tail_pid=

# The Lists window at 144 dots per inch, in a Wine setup of its own whose
# display setting (HKCU\Control Panel\Desktop, LogPixels) says so: a short
# session with a timed entry and a word from the room, then the window.
lists_at_144() (
  start_wine "$demo/wine144"
  trap end_programs EXIT
  "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null
  cat >"$demo/dpi144.script" <<'SCRIPT'
join Bobby
join Al
expect 30 Loads : [
type !pxfor 7d bob
expect 15 User [ Bobby ] added to permi-x for [ 7d ]
type !wxadd noob
expect 10 Word [ noob ] added to word-x list
print LISTS
wait 15
SCRIPT
  start_roomsim "$demo/dpi144.out" "$demo/ready144" --script "$(windows_path "$demo/dpi144.script")" --exit-at-end
  "$WINE" "$build/vornic.exe" --practice &
  VORNIC_PID=$!
  for _ in $(seq 600); do grep -qxF LISTS "$demo/dpi144.out" && break; sleep 0.1; done
  lists_window_shot lists-144 Zed lamer
  report_window_shot report-144
)
echo "The Lists and Report windows at 144 dpi: $demo/lists-144.png, $demo/report-144.png"
lists_at_144 || echo "demo: the Lists window at 144 dpi was not shown" >&2

# The summary, from the simulator's transcript and message log, the registry
# and the list files.
lines=$(grep -c . "$demo/transcript.tsv" || true)
notices=$(awk -F'\t' '$3 == "Owner" && index($4, "»»»") == 1' "$demo/transcript.tsv" | wc -l)
ignored=$(awk -F'\t' '$2 ~ /^checkbox:/ && $3 == "WM_LBUTTONUP" { sub(/^checkbox:/, "", $2); print $2 }' \
  "$demo/messages.tsv" | sort -u | paste -sd, - | sed 's/,/, /g')
# Each command the owner typed, with the notices that answered it; each catch
# with the member's line that set it off. A notice belongs to the line last
# seen before it; the start and exit notices are told by their text.
commands_and_answers() {
  awk -F'\t' '
    $3 == "Owner" && $4 ~ /^!/ { n++; command[n] = $4; last = "command"; next }
    $3 == "Owner" && $4 ~ /^»»» / {
      text = $4
      sub(/^»»» /, "", text)
      if (text ~ /^Vornic [0-9.]+$/ || text ~ / - Loads : \[/ || text == "Unloaded") next
      if (last == "command") {
        answer[n] = answer[n] (answer[n] == "" ? "" : " / ") text
      } else {
        caught++
        catch_line[caught] = said
        catch_answer[caught] = text
      }
      next
    }
    $3 != "Owner" { last = "member"; said = $3 ": " $4 }
    END {
      print "Commands and the answers seen (after \"»»» \"):"
      for (i = 1; i <= n; i++)
        printf "  %-24s %s\n", command[i], answer[i] == "" ? "(no answer)" : answer[i]
      print "Catches:"
      for (i = 1; i <= caught; i++) printf "  %-24s %s\n", catch_line[i], catch_answer[i]
      if (caught == 0) print "  none"
    }' "$demo/transcript.tsv"
}
# The commands window's entries, as wildcard patterns: the rows of the
# handler's table that name a command, in the features' files.
mapfile -t listed_commands < <(sed -n 's/^ *{"\(![^"]*\)",.*/\1/p' "$top"/src/commands/*.cpp)
((${#listed_commands[@]} > 0)) || { echo "demo: no commands found in the handler's table" >&2; exit 1; }
typed=$(awk -F'\t' '$3 == "Owner" { print tolower($4) }' "$demo/transcript.tsv")
missing_commands=()
for pattern in "${listed_commands[@]}"; do
  regex=${pattern//\?/.}
  regex="^${regex//\*/.*}\$"
  grep -qE -- "$regex" <<<"$typed" || missing_commands+=("$pattern")
done
list_file() {  # name: its lines, or a note that it is missing or empty
  local file
  file=$(user_lists_dir)/Practice/$1
  if [[ ! -e $file ]]; then echo "  $1: missing"
  elif [[ ! -s $file ]]; then echo "  $1: empty"
  else echo "  $1: $(tr -d '\r' <"$file" | paste -sd'|' - | sed 's/|/, /g')"; fi
}
moderation_log() {  # the session's daily log files, each line indented
  local file found=''
  for file in "$(user_lists_dir)"/Practice/logs/????-??-??.log; do
    [[ -f $file ]] || continue
    found=yes
    echo "  $(basename "$file"):"
    tr -d '\r' <"$file" | sed 's/^/    /'
  done
  [[ -n $found ]] || echo "  none written"
}
cat <<SUMMARY

==================== Vornic demo summary ====================
Lines seen in the room:   $lines
Notices Vornic posted:    $notices
Members Vornic ignored:   ${ignored:-none}
Commands of the commands window run: $((${#listed_commands[@]} - ${#missing_commands[@]})) of ${#listed_commands[@]}${missing_commands[*]:+ (not run: ${missing_commands[*]})}
$(commands_and_answers)
Registry, HKCU\\Software\\Vornic\\Practice\\Info:
$("$WINE" reg query 'HKCU\Software\Vornic\Practice\Info' 2>/dev/null | tr -d '\r' | awk '$2 == "REG_SZ" { value = substr($0, index($0, "REG_SZ") + 6); sub(/^[ \t]+/, "", value); printf "  %-8s %s\n", $1, value }')
List files, %LOCALAPPDATA%\\Vornic\\Practice:
$(list_file word.txt)
$(list_file permi.txt)
Moderation log, %LOCALAPPDATA%\\Vornic\\Practice\\logs (time, room, event, name, detail):
$(moderation_log)
Script checks failed:     $(grep -c '^CHECK FAILED\|^SCRIPT ERROR' "$demo/sim.out" || true)
Screenshots: $demo/password-box.png, $demo/bar.png, $demo/lists.png, $demo/report.png,
  $demo/commands.png, $demo/stats.png, $demo/lists-144.png and $demo/report-144.png
  (the Lists and Report windows at 144 dpi)
Transcript and message log: $demo/transcript.tsv, $demo/messages.tsv
==============================================================
SUMMARY

if [[ -n $interactive ]]; then
  tail -n 0 -f "$demo/sim.out" &
  tail_pid=$!
  "$WINE" "$build/vornic.exe" --practice &
  VORNIC_PID=$!
  cat <<HINT

The simulator ("Room Simulator") stays open with Vornic started again: type
into the room's input box as the owner and press Enter (try !handle?, !cmds,
!wxadd WORD; "!handle Marlock" asks for the password '$demo_password'). Close
the simulator's main window to end the demo; Vornic is ended with it.
HINT
  wait "$SIM_PID" || true
  SIM_PID=
fi

# The demo fails when any of the script's checks failed, or a command of the
# commands window was not run.
! grep -q '^CHECK FAILED\|^SCRIPT ERROR' "$demo/sim.out" && ((${#missing_commands[@]} == 0))
