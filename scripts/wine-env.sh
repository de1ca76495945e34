#!/usr/bin/env bash
# A private Wine setup for tests and the demo: an Xvfb display (unless one is
# given), a throwaway WINEPREFIX and one persistent wineserver, all ended by
# process id.
#   scripts/wine-env.sh start DIR   -> writes DIR/env.sh to source
#   scripts/wine-env.sh stop DIR
set -euo pipefail
action=$1
dir=$(mkdir -p "$2" && cd "$2" && pwd)
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64

start() {
  local display=${USE_DISPLAY:-}
  if [[ -z $display ]]; then
    local number=90
    while [[ -e /tmp/.X11-unix/X$number || -e /tmp/.X$number-lock ]]; do number=$((number + 1)); done
    display=":$number"
    Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$dir/xvfb.log" 2>&1 &
    echo $! >"$dir/xvfb.pid"
    for _ in $(seq 100); do [[ -e /tmp/.X11-unix/X$number ]] && break; sleep 0.1; done
  fi
  cat >"$dir/env.sh" <<ENV
export WINEPREFIX="$dir/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export DISPLAY="$display"
export LANG=C.UTF-8
export LC_ALL=
WINE=$wine
ENV
  # shellcheck disable=SC1091
  source "$dir/env.sh"
  mkdir -p "$WINEPREFIX"
  # The persistent server first, so that every later start is quick.
  "$wineserver" -p -f >/dev/null 2>&1 &
  echo $! >"$dir/wineserver.pid"
  sleep 0.3
  "$wine" wineboot -i >/dev/null 2>&1
  # Without a window manager Wine otherwise stalls on every top-level close.
  "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
}

stop() {
  if [[ -f $dir/env.sh ]]; then
    # shellcheck disable=SC1091
    source "$dir/env.sh"
    "$wineserver" -k >/dev/null 2>&1 || true
  fi
  for name in wineserver xvfb; do
    if [[ -f $dir/$name.pid ]]; then
      kill "$(cat "$dir/$name.pid")" 2>/dev/null || true
      rm -f "$dir/$name.pid"
    fi
  done
}

"$action"
