#!/usr/bin/env bash
# Another vornic.exe on the same machine, in a Wine setup of its own, for
# the whole of a pairing's run: the tests must find and end only their own
# programs (by process id or by their Wine prefix), never one of the same
# name elsewhere, as a user's own Vornic or another test run's.
#   other_vornic.sh start DIR VORNIC_EXE   starts it and returns
#   other_vornic.sh stop DIR               fails unless it ran throughout; ends it
set -euo pipefail
# shellcheck disable=SC1091
source "$(dirname "$0")/../../scripts/wine-lib.sh"
dir=$(mkdir -p "$2" && cd "$2" && pwd)
case $1 in
  start)
    wine_setup_stop "$dir" >/dev/null 2>&1 || true
    rm -rf "$dir"/prefix
    wine_setup_start "$dir" >/dev/null
    # No chat client runs there: it waits for one, as Vornic started too
    # early does, for as long as the tests run.
    setsid "$WINE" "$3" </dev/null >"$dir/vornic.out" 2>&1 &
    echo $! >"$dir/vornic.pid"
    wait_for "the other Vornic's bar" 30 xdotool search --name '^Vornic$'
    echo "another vornic.exe runs, process $(cat "$dir/vornic.pid"), in $WINEPREFIX"
    ;;
  stop)
    # shellcheck disable=SC1091
    source "$dir/env.sh"
    pid=$(cat "$dir/vornic.pid")
    status=0
    if kill -0 "$pid" 2>/dev/null; then
      echo "the other vornic.exe (process $pid) ran throughout"
    else
      echo "FAIL: the other vornic.exe (process $pid) was ended during the run" >&2
      status=1
    fi
    kill "$pid" 2>/dev/null || true
    wine_setup_stop "$dir"
    exit "$status"
    ;;
  *) echo "usage: $0 start DIR VORNIC_EXE | stop DIR" >&2; exit 2 ;;
esac
