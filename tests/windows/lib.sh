# Shared steps of the end-to-end tests: the room simulator and Vornic under
# the test run's Wine setup, driven as a user and the AOL client would.
set -euo pipefail
# shellcheck disable=SC1091
source "$WINE_DIR/env.sh"
BUILD=${WIN64_BUILD:?}
SIM_EXE=$BUILD/tools/roomsim/roomsim.exe
VORNIC_EXE=$BUILD/vornic.exe
RESULTS=${TEST_RESULTS:-/tmp/vornic-results}/$(basename "$0" .sh)
rm -rf "$RESULTS" && mkdir -p "$RESULTS"
WINDOWS_DIR=$WINEPREFIX/drive_c/windows
# The user's own folder for the lists (%LOCALAPPDATA%\Vornic).
USER_DIR=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public ! -name Default | head -n 1)
USER_LISTS_DIR=${USER_DIR:?no user folder in the Wine prefix}/AppData/Local/Vornic
SIM_PID= VORNIC_PID=

fail() { echo "FAIL: $*" >&2; exit 1; }
windows_path() { local path; path=$(readlink -f "$1"); echo "Z:${path//\//\\}"; }

cleanup() {
  [[ -n $VORNIC_PID ]] && kill "$VORNIC_PID" 2>/dev/null || true
  [[ -n $SIM_PID ]] && kill "$SIM_PID" 2>/dev/null || true
  # Anything of ours still running in the prefix ends with the test.
  "$WINE" taskkill /f /im vornic.exe >/dev/null 2>&1 || true
  "$WINE" taskkill /f /im roomsim.exe >/dev/null 2>&1 || true
}
trap cleanup EXIT

reset_vornic_state() {
  "$WINE" reg delete 'HKCU\Software\Vornic' /f >/dev/null 2>&1 || true
  local dir
  for dir in "$WINDOWS_DIR" "$USER_LISTS_DIR"; do
    rm -rf "$dir/word.txt" "$dir/permi.txt" "$dir/word.txt.saving" "$dir/permi.txt.saving"
  done
}
set_setting() { "$WINE" reg add 'HKCU\Software\Vornic\Info' /v "$1" /d "$2" /f >/dev/null; }
get_setting() {  # prints the value, or nothing when absent
  # A missing value makes reg fail, and an awk that stops early can break
  # the pipe; under pipefail either would end the test without a word, so
  # the pipe always succeeds and the check that follows reports.
  { "$WINE" reg query 'HKCU\Software\Vornic\Info' /v "$1" 2>/dev/null || true; } | tr -d '\r' |
    awk -v key="$1" '!done && $1 == key && $2 == "REG_SZ" { sub(/^[ \t]*[^ \t]+[ \t]+REG_SZ[ \t]*/, ""); print; done = 1 }'
}
expect_setting() {
  local actual; actual=$(get_setting "$1")
  [[ $actual == "$2" ]] || fail "setting $1 is '$actual', expected '$2'"
}

# start_sim SCRIPT [extra roomsim options...]
# The room keeps a bounded history, as a real client does (a test may give
# its own --history).
start_sim() {
  local script=$1; shift
  rm -f "$RESULTS/ready"
  "$WINE" "$SIM_EXE" --script "$(windows_path "$script")" --exit-at-end --history 20 \
    --transcript "$(windows_path "$RESULTS")\\transcript.tsv" \
    --messages "$(windows_path "$RESULTS")\\messages.tsv" \
    --ready "$(windows_path "$RESULTS")\\ready" "$@" >"$RESULTS/sim.out" 2>&1 &
  SIM_PID=$!
  wait_for "simulator ready" 30 test -e "$RESULTS/ready"
}

start_vornic() {
  "$WINE" "$VORNIC_EXE" >"$RESULTS/vornic.out" 2>&1 &
  VORNIC_PID=$!
}

# The simulator reads its script from a pipe (`sim LINE...` writes to it), so
# that chat lines go out between steps taken outside; closing descriptor 3
# ends the script.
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

# wait_for WHAT SECONDS COMMAND...: polls the command until it succeeds.
wait_for() {
  local what=$1 seconds=$2; shift 2
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || fail "timed out waiting for $what"
    sleep 0.1
  done
}
sim_printed() { grep -qF -- "$1" "$RESULTS/sim.out"; }
wait_for_sim_output() { wait_for "simulator output '$1'" "${2:-30}" sim_printed "$1"; }

# Ends when the simulator's script has run; its checks decide the result.
finish_sim() {
  local status=0
  wait "$SIM_PID" || status=$?
  SIM_PID=
  cat "$RESULTS/sim.out"
  ((status == 0)) || fail "room simulator checks failed (exit $status)"
}

process_gone() { ! kill -0 "$1" 2>/dev/null; }

# Windows on screen, found by title.
is_visible() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
is_hidden() { ! is_visible "$1"; }

# click_vornic_bar X Y: a real pointer click at pixel X,Y of the main bar.
click_vornic_bar() {
  local window
  window=$(xdotool search --name '^Vornic$' | head -n 1)
  [[ -n $window ]] || fail "the Vornic bar is not on screen"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove "$((X + $1))" "$((Y + $2))" click 1
}

screenshot() { import -window root "$RESULTS/$1.png"; }
