#!/usr/bin/env bash
# Kills a process that saves a list file in a loop (through the Win32
# FileStore) at random moments, then checks that the file is always one
# whole version and that no temporary file is left beside it.
#   scripts/measure-save-kill.sh [KILLS]      (default 100)
# Environment: BUILD (default build/ev64), OUT (default /tmp/vornic-save-kill),
# WINE_DIR (an existing scripts/wine-env.sh setup; default: a new one).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$top/build/ev64}
out=${OUT:-/tmp/vornic-save-kill}
kills=${1:-100}
items=${ITEMS:-2000}
# shellcheck disable=SC1091
source "$top/scripts/wine-lib.sh"
prepare_measuring "$build" "$out" win_save_loop

folder=$out/files
rm -rf "$folder" && mkdir -p "$folder"
list="$(windows_path "$folder")\\list.txt"
whole=0 broken=0 leftovers=0
for kill in $(seq "$kills"); do
  # Let it start and save a while, then kill it without warning.
  kill_at_random "$kill" "$build/win_save_loop.exe" save "$list" "$items"
  if result=$("$WINE" "$build/win_save_loop.exe" check "$list" "$items" | tr -d '\r'); then
    whole=$((whole + 1))
  else
    broken=$((broken + 1))
    echo "kill $kill: $result" >&2
  fi
  # A temporary file left by the killed save is harmless, but count them.
  leftovers=$(find "$folder" -type f ! -name list.txt | wc -l)
done
echo "save-kill kills $kills"
echo "save-kill whole $whole"
echo "save-kill broken $broken"
echo "save-kill temporary_files_left $leftovers"
