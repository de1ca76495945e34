# Shared steps of the end-to-end tests: the room simulator and Vornic under
# the test run's Wine setup, driven as a user and the AOL client would. The
# Wine steps themselves are scripts/wine-lib.sh's.
set -euo pipefail
# shellcheck disable=SC1091
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine-lib.sh"
skip_without_32bit
# ctest starts the pairing's Wine setup (windows.setup) and names it in
# WINE_DIR, and names the pairing's builds (tests/windows/windows_tests.cmake):
# Vornic's, with its tools, and the simulator's; VORNIC_ARCH is Vornic's.
use_wine "${WINE_DIR:?}"
BUILD=${VORNIC_BUILD:-${WIN64_BUILD:?}}
SIM_EXE=${SIM_BUILD:-$BUILD}/tools/roomsim/roomsim.exe
VORNIC_EXE=$BUILD/vornic.exe
VORNIC_ARCH=${VORNIC_ARCH:-x64}
RESULTS=${TEST_RESULTS:-/tmp/vornic-results}/$(basename "$0" .sh)
rm -rf "$RESULTS" && mkdir -p "$RESULTS"
WINDOWS_DIR=$WINEPREFIX/drive_c/windows
# The user's own folder for the lists (%LOCALAPPDATA%\Vornic).
USER_LISTS_DIR=$(user_lists_dir)
[[ -n $USER_LISTS_DIR ]] || fail "no user folder in the Wine prefix"

cleanup() { end_programs; }
trap cleanup EXIT

set_setting() { "$WINE" reg add 'HKCU\Software\Vornic\Info' /v "$1" /d "$2" /f >/dev/null; }
# reg_value KEY NAME [TYPE]: the value's data as reg prints it; nothing when
# it is absent or its type does not match TYPE (an awk pattern, any type by
# default).
reg_value() {
  # A missing value makes reg fail, and an awk that stops early can break
  # the pipe; under pipefail either would end the test without a word, so
  # the pipe always succeeds and the check that follows reports.
  { "$WINE" reg query "$1" /v "$2" 2>/dev/null || true; } | tr -d '\r' |
    awk -v name="$2" -v type="${3:-^REG_}" '!done && $1 == name && $2 ~ type {
      sub(/^[ \t]*[^ \t]+[ \t]+REG_[A-Z_]+[ \t]*/, ""); print; done = 1 }'
}
get_setting() { reg_value 'HKCU\Software\Vornic\Info' "$1" '^REG_SZ$'; }
expect_setting() {
  local actual; actual=$(get_setting "$1")
  [[ $actual == "$2" ]] || fail "setting $1 is '$actual', expected '$2'"
}

# The simulator's transcript and message log, in the results folder.
sim_logs() {
  SIM_LOGS=(--transcript "$(windows_path "$RESULTS")\\transcript.tsv"
    --messages "$(windows_path "$RESULTS")\\messages.tsv")
}

# start_sim SCRIPT [extra roomsim options...]
# The room keeps a bounded history, as a real client does (a test may give
# its own --history).
start_sim() {
  local script=$1; shift
  sim_logs
  start_roomsim "$RESULTS/sim.out" "$RESULTS/ready" --script "$(windows_path "$script")" \
    --exit-at-end --history 20 "${SIM_LOGS[@]}" "$@"
}

# Without the simulator's pipe (descriptor 3): a Vornic still running would
# hold it open, and the simulator would never see the script's end.
start_vornic() {
  "$WINE" "$VORNIC_EXE" >"$RESULTS/vornic.out" 2>&1 3>&- &
  VORNIC_PID=$!
}

# start_sim_from_pipe [OPTION...]: the simulator reads its script from a pipe
# (`sim LINE...` writes to it), so that chat lines go out between steps
# taken outside; closing descriptor 3 ends the script.
start_sim_from_pipe() {
  rm -f "$RESULTS/sim.pipe"
  mkfifo "$RESULTS/sim.pipe"
  sim_logs
  SIM_INPUT=$RESULTS/sim.pipe launch_roomsim "$RESULTS/sim.out" "$RESULTS/ready" --script - \
    --exit-at-end "${SIM_LOGS[@]}" "$@"
  # The simulator opens its end of the pipe once this end is open.
  exec 3>"$RESULTS/sim.pipe"
  wait_roomsim_ready
}
sim() { printf '%s\n' "$@" >&3; }

sim_printed() { grep -qF -- "$1" "$RESULTS/sim.out"; }
wait_for_sim_output() { wait_for "simulator output '$1'" "${2:-30}" sim_printed "$1"; }
# Lines of the simulator's output, or of the room's transcript, holding TEXT.
sim_count() { grep -cF -- "$1" "$RESULTS/sim.out" || true; }
sim_count_is() { [[ $(sim_count "$1") -ge $2 ]]; }
transcript_count() { grep -cF -- "$1" "$RESULTS/transcript.tsv" || true; }
# owner_line TEXT NOTICE: the owner types TEXT, and one more line holding
# NOTICE than before comes (so that repeated notices are told apart).
owner_line() {
  local text=$1 notice=$2 seen
  seen=$(sim_count "$notice")
  sim "type $text"
  wait_for "notice '$notice'" 20 sim_count_is "$notice" $((seen + 1))
}

# expect_file FILE PRINTF-FORMAT: FILE comes to hold exactly those bytes. A
# list is saved after the notice that reports it is posted, so it is waited
# for rather than read at once.
file_holds() { printf "$2" | cmp -s - "$1"; }
expect_file() {
  local pauses=100  # 10 s, counted as in wait_for
  until file_holds "$1" "$2"; do
    ((pauses-- > 0)) || fail "$1 holds: $(od -c "$1" 2>&1)"
    sleep 0.1
  done
}

# Ends when the simulator's script has run; its checks decide the result.
finish_sim() {
  local status=0
  wait "$SIM_PID" || status=$?
  SIM_PID=
  cat "$RESULTS/sim.out"
  ((status == 0)) || fail "room simulator checks failed (exit $status)"
}

# probe_window TITLE: the window's controls, as vornic_probe reads them, in
# $RESULTS/probe.tsv; probed_text ID: a control's text from the last probe;
# probed_client_shot NAME: the last probed window's client area (no caption,
# so none of the stand-in buttons Wine draws on one) in $RESULTS/NAME.png.
probe_window() { "$WINE" "$BUILD/vornic_probe.exe" "$1" >"$RESULTS/probe.tsv" 2>/dev/null; }
probed_text() { awk -F'\t' -v id="$1" '$1 == "control" && $2 == id { print $4 }' "$RESULTS/probe.tsv"; }
probed_client_shot() {
  local left top right bottom
  read -r left top right bottom < <(awk -F'\t' '$1 == "client" { print $2, $3, $4, $5 }' "$RESULTS/probe.tsv")
  import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$RESULTS/$1.png"
}

# Windows on screen, found by title.
is_visible() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
is_hidden() { ! is_visible "$1"; }
# holds_keyboard TITLE: the window has the X keyboard focus. Wine hands it
# to a window some moments after mapping it, and keys sent in between go to
# the window that had it: a test types once the window holds it, as a user
# types once he sees the window ready.
holds_keyboard() {
  local window; window=$(xdotool search --onlyvisible --name "^$1\$" | head -n 1)
  [[ -n $window && $(xdotool getwindowfocus 2>/dev/null) == "$window" ]]
}

# place TITLE: sets WX WY WW WH to the visible window's place and size.
place() {
  local WINDOW X='' Y WIDTH HEIGHT SCREEN
  eval "$(xdotool search --onlyvisible --name "^$1\$" getwindowgeometry --shell %1 2>/dev/null)"
  [[ -n $X ]] || fail "window '$1' is not on screen"
  WX=$X WY=$Y WW=$WIDTH WH=$HEIGHT
}
geometry() { place "$1" && echo "$WX $WY $WW $WH"; }  # "X Y W H"
click_at() {  # click_at TITLE X Y: a real pointer click at pixel X,Y of the window
  place "$1"
  xdotool mousemove "$((WX + $2))" "$((WY + $3))" click 1
}

# click_vornic_bar X Y [BUTTON]: a real pointer click at pixel X,Y of the
# main bar (BUTTON 3: a right-click).
click_vornic_bar() {
  local window
  window=$(xdotool search --name '^Vornic$' | head -n 1)
  [[ -n $window ]] || fail "the Vornic bar is not on screen"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove "$((X + $1))" "$((Y + $2))" click "${3:-1}"
}

# exit_by_bar [SECONDS]: a real click on the bar's Exit label (at 128,8 of
# 144x15), and vornic.exe ends within SECONDS (default 15).
exit_by_bar() {
  click_vornic_bar 128 8
  wait_for "vornic.exe to end" "${1:-15}" process_gone "$VORNIC_PID"
  VORNIC_PID=
}

# raise_vornic_bar: brings the bar above every window: with no window
# manager a member window that an ignore opened can end up above it.
raise_vornic_bar() {
  local window
  window=$(xdotool search --name '^Vornic$' | head -n 1)
  [[ -n $window ]] || fail "the Vornic bar is not on screen"
  xdotool windowraise "$window"
  sleep 0.2
}

screenshot() { import -window root "$RESULTS/$1.png"; }

# at_144_dpi DIR: from here on, a Wine setup of its own in DIR whose screen
# has 144 dots per inch (Wine reads it as a setup starts), ended and removed
# at exit; the results of what follows go to $RESULTS/dpi144.
at_144_dpi() {
  DPI_DIR=$1
  trap 'cleanup; rm -rf "$DPI_DIR"' EXIT
  USE_DISPLAY=$DISPLAY start_wine "$DPI_DIR"
  "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null
  RESULTS=$RESULTS/dpi144
  mkdir -p "$RESULTS"
}

# start_loaded_session: the simulator and Vornic, Vornic announced and its bar
# on screen; the simulator waits two minutes for what the test does.
start_loaded_session() {
  printf 'expect 30 Loads : [\nprint LOADED\nwait 120\n' >"$RESULTS/loaded.script"
  start_sim "$RESULTS/loaded.script"
  start_vornic
  wait_for_sim_output LOADED 40
  wait_for "Vornic's bar" 10 is_visible Vornic
}

# The bar's menu, with a real pointer: it opens at the pointer, 95 px high
# at 96 dots per inch, its items 16 px high, a separator before Exit.
# The menu is the window that shows after the right-click.
visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | sort; }
new_window() { comm -13 <(printf '%s\n' "$BEFORE_MENU") <(visible_windows) | head -n 1; }
menu_shown() { MENU_WINDOW=$(new_window) && [[ -n $MENU_WINDOW ]]; }
menu_gone() { ! visible_windows | grep -qx "$MENU_WINDOW"; }
open_menu() {
  raise_vornic_bar
  BEFORE_MENU=$(visible_windows)
  click_vornic_bar 20 7 3
  wait_for "the bar's menu" 10 menu_shown
}
# choose ITEM: 1 Lists, 2 Report, 3 Stats, 4 Today's log, 6 Exit (after a
# separator).
choose() {
  local offsets=(0 11 27 43 59 0 84) X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$MENU_WINDOW")"
  xdotool mousemove $((X + 30)) $((Y + offsets[$1] * HEIGHT / 95)) click 1
  wait_for "the menu to close" 10 menu_gone
}
