#!/usr/bin/env bash
# The Report window under Wine with 30 days of a busy room's moderation
# logs (31 files of LINES_PER_DAY lines, default 3,300: about 100,000
# lines): the milliseconds from the click on the menu's "Report..." to the
# window on screen, and to its figures (its totals line filled in, read
# through vornic_probe), for the first opening (every log read) and for
# RUNS openings after it (the logs read again from where the last read
# ended). Prints
#   report-open first_ms F first_filled_ms G again_ms A1 A2 ... median_again_ms M
#   scripts/measure-report-open.sh [RUNS]   (default 5)
# Side by side: VORNIC_EXES="NAME=PATH NAME=PATH ..." measures the first
# opening of each build in turn, RUNS times (interleaved: a new start of
# each for every opening), and prints for each
#   report-open NAME first_ms F1 ... median M first_filled_ms G1 ... median N
# Environment: BUILD (default build/ev64, built here), OUT (default
# /tmp/vornic-report), WINE_DIR (a setup to reuse), LINES_PER_DAY.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$top/build/ev64}
out=${OUT:-/tmp/vornic-report}
runs=${1:-5}
lines_per_day=${LINES_PER_DAY:-3300}
# shellcheck disable=SC1091
source "$top/scripts/wine-lib.sh"
prepare_measuring "$build" "$out" vornic roomsim vornic_probe
reset_vornic_state
logs=$(user_lists_dir)/logs
rm -rf "$logs"
mkdir -p "$logs"
python3 - "$logs" "$lines_per_day" <<'PY'
import datetime, sys
folder, lines = sys.argv[1], int(sys.argv[2])
events = ["command\tOwner\t!prmsg hi", "word-catch\tMember{n}\tnoob", "ignore\tMember{n}\tMember{n}",
          "permi-catch\tPest{n}\tPest{n}", "flood-catch\tSpam{n}\t6 lines in 10 s, until 20:30",
          "list-add\t\tword spam", "repeat-catch\tAd{n}\t3 times in 30 s"]
today = datetime.date.today()
for back in range(31):
    day = today - datetime.timedelta(days=back)
    with open(f"{folder}/{day.isoformat()}.log", "w", newline="") as f:
        for i in range(lines):
            n = i % 97
            time = f"{day.isoformat()} {i // 200 % 24:02d}:{i // 4 % 60:02d}:{i % 60:02d}"
            f.write(f"{time}\tLobby\t" + events[i % 7].format(n=n) + "\r\n")
PY
printf 'join Member1\nwait 36000\n' >"$out/room.script"
start_roomsim "$out/sim.out" "$out/ready" --script "$(windows_path "$out/room.script")"
start_vornic() {  # EXE: a new start, its announcements done
  local seen
  seen=$(grep -cF "Loads : [" "$out/sim.out" || true)
  "$WINE" "$1" >"$out/vornic.out" 2>&1 &
  VORNIC_PID=$!
  wait_for "Vornic's start" 60 eval '(( $(grep -cF "Loads : [" "$out/sim.out" || true) > seen ))'
  sleep 2
}

now_ms() { date +%s%3N; }
filled() {
  "$WINE" "$build/vornic_probe.exe" "Vornic Report" 2>/dev/null |
    awk -F'\t' '$1 == "control" && $2 == 112 && $4 ~ /^Caught by the guard: [0-9]/ { found = 1 } END { exit !found }'
}
open_report() {  # prints the milliseconds from the click to the window shown, and to it filled
  local bar menu before X Y WIDTH HEIGHT SCREEN WINDOW start
  bar=$(xdotool search --onlyvisible --name '^Vornic$' | head -n 1)
  xdotool windowraise "$bar"
  before=$(xdotool search --onlyvisible --name '' 2>/dev/null | sort)
  eval "$(xdotool getwindowgeometry --shell "$bar")"
  xdotool mousemove "$((X + 20))" "$((Y + 7))" click 3
  for _ in $(seq 100); do
    menu=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --name '' 2>/dev/null | sort) | head -n 1)
    [[ -n $menu ]] && break
    sleep 0.05
  done
  eval "$(xdotool getwindowgeometry --shell "$menu")"
  xdotool mousemove "$((X + 30))" "$((Y + 27 * HEIGHT / 95))"
  # A waiter started before the click tells when the totals fill in.
  "$WINE" "$build/vornic_probe.exe" --wait "Vornic Report" 112 "Caught by the guard: " 120 \
    >/dev/null 2>&1 &
  local waiter=$!
  sleep 1
  start=$(now_ms)
  xdotool click 1
  until xdotool search --onlyvisible --name '^Vornic Report$' >/dev/null 2>&1; do sleep 0.005; done
  local shown=$(($(now_ms) - start))
  wait "$waiter" || fail "the Report window's figures never came"
  local full=$(($(now_ms) - start))
  until filled; do sleep 0.01; done
  echo "$shown $full"
  local report
  report=$(xdotool search --onlyvisible --name '^Vornic Report$' | head -n 1)
  xdotool windowfocus "$report" 2>/dev/null || true
  xdotool key Escape
  until ! xdotool search --onlyvisible --name '^Vornic Report$' >/dev/null 2>&1; do sleep 0.05; done
  sleep 0.5
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
if [[ -z ${VORNIC_EXES:-} ]]; then
  start_vornic "$build/vornic.exe"
  read -r first first_filled < <(open_report)
  again=()
  for _ in $(seq "$runs"); do again+=("$(open_report | cut -d' ' -f2)"); done
  echo "report-open first_ms $first first_filled_ms $first_filled again_ms ${again[*]}" \
    "median_again_ms $(printf '%s\n' "${again[@]}" | median)" | tee "$out/figures.txt"
  exit 0
fi
read -ra vornic_exes <<<"$VORNIC_EXES"
: >"$out/firsts"
for _ in $(seq "$runs"); do
  for pair in "${vornic_exes[@]}"; do
    start_vornic "${pair#*=}"
    echo "${pair%%=*} $(open_report)" >>"$out/firsts"
    stop_program VORNIC_PID
    sleep 1
  done
done
: >"$out/figures.txt"
for pair in "${vornic_exes[@]}"; do
  name=${pair%%=*}
  shown=$(awk -v n="$name" '$1 == n { print $2 }' "$out/firsts")
  full=$(awk -v n="$name" '$1 == n { print $3 }' "$out/firsts")
  echo "report-open $name first_ms $(echo $shown) median $(median <<<"$shown")" \
    "first_filled_ms $(echo $full) median $(median <<<"$full")" | tee -a "$out/figures.txt"
done
