#!/usr/bin/env bash
# The moderation log's appends under Wine: a process that appends lines in a
# loop (through the Win32 LogStore) is killed at random moments, and the
# day's file is checked to hold only whole lines, in order, with at most the
# start of one more; then the time an append takes into a folder that works
# and into one where a file stands in the way.
#   scripts/measure-log-kill.sh [KILLS]      (default 40)
# Environment: BUILD (default build/ev64), OUT (default /tmp/vornic-log-kill),
# APPENDS (appends timed, default 2000), WINE_DIR (an existing
# scripts/wine-env.sh setup; default: a new one).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$top/build/ev64}
out=${OUT:-/tmp/vornic-log-kill}
kills=${1:-40}
appends=${APPENDS:-2000}
# shellcheck disable=SC1091
source "$top/scripts/wine-lib.sh"
prepare_measuring "$build" "$out" win_log_loop

folder=$out/logs
rm -rf "$folder"
whole=0 broken=0 part_lines=0 fewest='' most=0
for kill in $(seq "$kills"); do
  # Let it start and append a while, then kill it without warning.
  kill_at_random "$kill" "$build/win_log_loop.exe" append "$(windows_path "$folder")"
  if result=$("$WINE" "$build/win_log_loop.exe" check "$(windows_path "$folder")" | tr -d '\r'); then
    whole=$((whole + 1))
    [[ $result == *"part line"* ]] && part_lines=$((part_lines + 1))
    lines=$(awk '{ print $2 }' <<<"$result")
    ((lines > most)) && most=$lines
    [[ -z $fewest ]] || ((lines < fewest)) && fewest=$lines
  else
    broken=$((broken + 1))
    echo "kill $kill: $result" >&2
  fi
  rm -rf "$folder"
done
echo "log-kill kills $kills"
echo "log-kill whole $whole"
echo "log-kill ended_in_a_part_line $part_lines"
echo "log-kill broken $broken"
echo "log-kill lines_before_the_kill ${fewest:-0} to $most"

# Appends timed: into a new folder, then with a file where the folder must be.
rm -rf "$folder"
echo "log-append writable $("$WINE" "$build/win_log_loop.exe" time "$(windows_path "$folder")" "$appends" | tr -d '\r')"
rm -rf "$folder" && echo 'in the way' >"$folder"
echo "log-append unwritable $("$WINE" "$build/win_log_loop.exe" time "$(windows_path "$folder")" "$appends" | tr -d '\r')"
rm -f "$folder"
