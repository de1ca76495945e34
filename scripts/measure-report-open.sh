#!/usr/bin/env bash
# The Report window under Wine with 30 days of a busy room's moderation
# logs (31 files of 3,300 lines: about 100,000 lines): the milliseconds from
# the click on the menu's "Report..." to the window on screen with its
# figures (its totals line filled in, read through vornic_probe), for the
# first opening (every log read) and for RUNS openings after it (the logs
# read again from where the last read ended). Prints
#   report-open first_ms F again_ms A1 A2 ... median_again_ms M
#   scripts/measure-report-open.sh [RUNS]   (default 5)
# Environment: BUILD (default build/ev64, built here), OUT (default
# /tmp/vornic-report), WINE_DIR (a setup to reuse).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$top/build/ev64}
out=${OUT:-/tmp/vornic-report}
runs=${1:-5}
# shellcheck disable=SC1091
source "$top/scripts/wine-lib.sh"
prepare_measuring "$build" "$out" vornic roomsim vornic_probe
reset_vornic_state
logs=$(user_lists_dir)/logs
rm -rf "$logs"
mkdir -p "$logs"
python3 - "$logs" <<'PY'
import datetime, sys
folder = sys.argv[1]
events = ["command\tOwner\t!prmsg hi", "word-catch\tMember{n}\tnoob", "ignore\tMember{n}\tMember{n}",
          "permi-catch\tPest{n}\tPest{n}", "flood-catch\tSpam{n}\t6 lines in 10 s, until 20:30",
          "list-add\t\tword spam", "repeat-catch\tAd{n}\t3 times in 30 s"]
today = datetime.date.today()
for back in range(31):
    day = today - datetime.timedelta(days=back)
    with open(f"{folder}/{day.isoformat()}.log", "w", newline="") as f:
        for i in range(3300):
            n = i % 97
            time = f"{day.isoformat()} {i // 200 % 24:02d}:{i // 4 % 60:02d}:{i % 60:02d}"
            f.write(f"{time}\tLobby\t" + events[i % 7].format(n=n) + "\r\n")
PY
printf 'join Member1\nexpect 60 Loads : [\nprint READY-TO-OPEN\nwait 3600\n' >"$out/room.script"
start_roomsim "$out/sim.out" "$out/ready" --script "$(windows_path "$out/room.script")"
"$WINE" "$build/vornic.exe" >"$out/vornic.out" 2>&1 &
VORNIC_PID=$!
wait_for "Vornic's start" 60 grep -qF READY-TO-OPEN "$out/sim.out"
sleep 2

now_ms() { date +%s%3N; }
filled() {
  "$WINE" "$build/vornic_probe.exe" "Vornic Report" 2>/dev/null |
    awk -F'\t' '$1 == "control" && $2 == 112 && $4 ~ /^Caught by the guard: [0-9]/ { found = 1 } END { exit !found }'
}
open_report() {  # prints the milliseconds from the click to the filled window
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
  start=$(now_ms)
  xdotool click 1
  until xdotool search --onlyvisible --name '^Vornic Report$' >/dev/null 2>&1; do sleep 0.005; done
  local shown=$(($(now_ms) - start))
  until filled; do sleep 0.01; done
  echo "$shown"
  local report
  report=$(xdotool search --onlyvisible --name '^Vornic Report$' | head -n 1)
  xdotool windowfocus "$report" 2>/dev/null || true
  xdotool key Escape
  until ! xdotool search --onlyvisible --name '^Vornic Report$' >/dev/null 2>&1; do sleep 0.05; done
  sleep 0.5
}
first=$(open_report)
again=()
for _ in $(seq "$runs"); do again+=("$(open_report)"); done
median=$(printf '%s\n' "${again[@]}" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
echo "report-open first_ms $first again_ms ${again[*]} median_again_ms $median" | tee "$out/figures.txt"
