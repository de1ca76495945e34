#!/usr/bin/env bash
# The owner's commands, as his keyboard sends them: COUNT commands
# ("!wxadd" of a new word each) typed key by key at 30, 120 and 250 ms a
# key, and pasted with Enter 50 ms later, each after the answer to the one
# before (or 10 s). Prints how many of each were obeyed (answered, and the
# word stored) and how many the moderation log calls unseen:
#   typed at 30 ms a key: 20 of 20 obeyed, 0 unseen
#   scripts/measure-owner-keyboard.sh [COUNT]   (default 20)
# Environment: BUILD (default build/ev64, built here), VORNIC_EXE (default
# $BUILD/vornic.exe), OUT (default /tmp/vornic-owner-keyboard), WINE_DIR (a
# setup to reuse).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$top/build/ev64}
out=${OUT:-/tmp/vornic-owner-keyboard}
count=${1:-20}
# shellcheck disable=SC1091
source "$top/scripts/wine-lib.sh"
prepare_measuring "$build" "$out" vornic roomsim
vornic_exe=${VORNIC_EXE:-$build/vornic.exe}

for way in 30 120 250 paste; do
  {
    echo "expect 60 Loads : ["
    [[ $way == paste ]] || echo "keys-interval $way"
    for i in $(seq 1 "$count"); do
      if [[ $way == paste ]]; then echo "type !wxadd ${way}w$i"; else echo "keys !wxadd ${way}w$i\\r"; fi
      # The next command comes after the answer, or 10 s without one.
      echo "expect 10 Owner:\\t»»» Word [ ${way}w$i ]"
      echo "wait 0.3"
    done
    echo "wait 3"
  } >"$out/$way.script"
  reset_vornic_state
  logs=$(user_lists_dir)/logs
  rm -rf "$logs"
  start_roomsim "$out/sim.out" "$out/ready" --script "$(windows_path "$out/$way.script")" \
    --exit-at-end --transcript "$(windows_path "$out")\\transcript-$way.tsv"
  "$WINE" "$vornic_exe" >"$out/vornic.out" 2>&1 &
  VORNIC_PID=$!
  wait "$SIM_PID" || true  # an expect that fails is a command not answered
  SIM_PID=
  stop_program VORNIC_PID
  only_caught "$logs" "$out/sim.out"  # the owner alone talks: nobody is caught
  obeyed=$(awk -F'\t' '$3 == "Owner" && index($4, "added to word-x list")' "$out/transcript-$way.tsv" | wc -l)
  unseen=$(cat "$logs"/*.log 2>/dev/null | grep -c $'\tcommand-unseen\t' || true)
  label=$([[ $way == paste ]] && echo "pasted, Enter 50 ms later" || echo "typed at $way ms a key")
  echo "$label: $obeyed of $count obeyed, $unseen unseen"
done
