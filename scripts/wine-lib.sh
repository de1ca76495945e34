# shellcheck shell=bash
# Shared steps of every script that runs the Windows programs under Wine: the
# end-to-end tests (through tests/windows/lib.sh), the measuring scripts, the
# demo and the room simulator's self-test. Source it; it only defines.
#
#   wine_setup_start DIR, wine_setup_stop DIR
#                      a private Wine setup in DIR (scripts/wine-env.sh)
#   wine_runs_32bit    this machine's Wine runs 32-bit Windows programs
#   skip_without_32bit for a test that needs them ($NEEDS_32BIT=yes): on a
#                      machine that cannot run them, says so and exits 77
#   start_wine DIR     starts a setup in DIR that end_wine ends
#   use_wine DIR       the setup in $WINE_DIR, or else start_wine DIR
#   end_wine           ends the setup start_wine started, none other
#   build_windows BUILD TARGET...   configures BUILD for x86-64, builds
#   prepare_measuring BUILD OUT TARGET...   the measuring scripts' start
#   kill_at_random SEED PROGRAM...  runs a program, kills it 0.8-1.5 s later
#   windows_path PATH  PATH as Wine names it (Z:\...)
#   fail TEXT          ends the script with "FAIL: TEXT"
#   wait_for WHAT SECONDS COMMAND...   polls until the command succeeds
#   user_lists_dir     the prefix's %LOCALAPPDATA%\Vornic
#   reset_vornic_state no settings and no list files in the prefix
#   start_roomsim OUT READY [OPTION...]  the room simulator, ready
#     (launch_roomsim, then wait_roomsim_ready)
#   stop_program VARIABLE   ends the process whose id VARIABLE holds
#   prefix_pids PROGRAM    ids of this prefix's processes running PROGRAM
#   end_programs       for an exit trap: the simulator, Vornic, the setup
wine_lib_top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
wine_lib_wine=/usr/lib/wine/wine64
wine_lib_server=/usr/lib/wine/wineserver64

# --- the setup: an Xvfb display (unless $USE_DISPLAY names one), a
# throwaway WINEPREFIX and one persistent wineserver, all ended by process
# id. DIR/env.sh holds what a program started in it needs.
wine_setup_start() {
  local dir display=${USE_DISPLAY:-}
  dir=$(mkdir -p "$1" && cd "$1" && pwd)
  if [[ -z $display ]]; then
    # Xvfb takes a free display itself and names it once it accepts
    # clients: setups started at the same moment (the test pairings, other
    # runs on the machine) never pick the same one.
    rm -f "$dir/xvfb.display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/xvfb.display" >"$dir/xvfb.log" 2>&1 &
    echo $! >"$dir/xvfb.pid"
    for _ in $(seq 100); do [[ -s $dir/xvfb.display ]] && break; sleep 0.1; done
    [[ -s $dir/xvfb.display ]] || { cat "$dir/xvfb.log" >&2; echo "Xvfb did not start" >&2; return 1; }
    display=":$(head -n 1 "$dir/xvfb.display")"
  fi
  # Now and then (twice in 150 starts on a busy machine, never in 3,000
  # others) a Windows program failed to start: "failed to map the shared
  # user data: c0000018", a Unix mapping lying where Windows' fixed page must
  # go. Every program starts with the same address layout, where the machine
  # allows it, so that where Unix mappings fall is left to no chance; Wine's
  # errors about memory stay on, so that a start that still fails says why.
  # Where wine32 stands beside wine64, a 32-bit program is started through
  # start.exe /exec, whose process stands for it: it ends when the program
  # does, with its exit code, and ending it, even with SIGKILL, ends the
  # program. So a process id a script keeps is the program's either way.
  local launcher=("$wine_lib_wine")
  if setarch "$(uname -m)" -R true 2>/dev/null; then
    launcher=(setarch "$(uname -m)" -R "$wine_lib_wine")
  fi
  printf '#!/bin/sh\nexec %s "$@"\n' "${launcher[*]}" >"$dir/wine"
  chmod +x "$dir/wine"
  cat >"$dir/env.sh" <<ENV
export WINEPREFIX="$dir/prefix"
export WINEDEBUG=-all,err+virtual
export WINEDLLOVERRIDES="mscoree,mshtml="
export DISPLAY="$display"
export LANG=C.UTF-8
export LC_ALL=
WINE=$dir/wine
ENV
  # shellcheck disable=SC1091
  source "$dir/env.sh"
  mkdir -p "$WINEPREFIX"
  # The persistent server first, so that every later start is quick.
  "$wine_lib_server" -p -f >/dev/null 2>&1 &
  echo $! >"$dir/wineserver.pid"
  sleep 0.3
  "$WINE" wineboot -i >/dev/null 2>&1
  # Without a window manager Wine otherwise stalls on every top-level close.
  "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
}

# The 32-bit Wine (wine32:i386, which scripts/install-deps.sh installs where
# it can) beside wine64, and a kernel that runs 32-bit x86 code.
wine_runs_32bit() { [[ -x /usr/lib/wine/wine ]] && "$wine_lib_top/scripts/runs-i386.sh"; }
skip_without_32bit() {
  if [[ ${NEEDS_32BIT:-no} == yes ]] && ! wine_runs_32bit; then
    echo "NOT RUN: this machine cannot run 32-bit Windows programs (no wine32:i386, or a kernel without 32-bit x86 support)"
    exit 77
  fi
}

wine_setup_stop() {
  local dir=$1 name
  if [[ -f $dir/env.sh ]]; then
    (
      # shellcheck disable=SC1091
      source "$dir/env.sh"
      "$wine_lib_server" -k >/dev/null 2>&1 || true
    )
  fi
  for name in wineserver xvfb; do
    if [[ -f $dir/$name.pid ]]; then
      kill "$(cat "$dir/$name.pid")" 2>/dev/null || true
      rm -f "$dir/$name.pid"
    fi
  done
}

wine_lib_owned=
start_wine() {
  wine_setup_start "$1" >/dev/null
  WINE_DIR=$(cd "$1" && pwd)
  wine_lib_owned=$WINE_DIR
}
use_wine() {
  if [[ -n ${WINE_DIR:-} ]]; then
    # shellcheck disable=SC1091
    source "$WINE_DIR/env.sh"
  else
    start_wine "$1"
  fi
}
end_wine() {
  [[ -z $wine_lib_owned ]] || wine_setup_stop "$wine_lib_owned" >/dev/null 2>&1 || true
  wine_lib_owned=
}

# A new tree for the measuring programs leaves out the GoogleTest binaries;
# a tree already set up (build/win64, say) keeps its own choice, so that a
# measurement never drops the test binaries from the tests' tree.
build_windows() {
  local build=$1 options=(); shift
  [[ -e $build/CMakeCache.txt ]] || options=(-DVORNIC_WINDOWS_TEST_BINARIES=OFF)
  cmake -S "$wine_lib_top" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$wine_lib_top/cmake/mingw-w64-x86_64.cmake" "${options[@]}" >/dev/null
  cmake --build "$build" -j 2 --target "$@" >/dev/null
}

# prepare_measuring BUILD OUT TARGET...: the measuring scripts' start: OUT
# made, the targets built in BUILD, the Wine setup of $WINE_DIR or a new one
# in OUT/wine, and what this library starts ended when the script exits.
prepare_measuring() {
  local build=$1 out=$2; shift 2
  mkdir -p "$out"
  build_windows "$build" "$@"
  SIM_EXE=$build/tools/roomsim/roomsim.exe
  use_wine "$out/wine"
  trap end_programs EXIT
}

# kill_at_random SEED PROGRAM [ARGUMENT...]: runs the Windows program in the
# background, lets it work for 0.8 to 1.5 s (the same time for the same
# SEED) and kills it without warning.
KILLED_PID=''
kill_at_random() {
  local seed=$1; shift
  "$WINE" "$@" &
  KILLED_PID=$!
  sleep "$(awk -v seed="$seed" 'BEGIN { srand(seed); printf "%.3f", 0.8 + rand() * 0.7 }')"
  kill -9 "$KILLED_PID"
  wait "$KILLED_PID" 2>/dev/null || true
  KILLED_PID=''
}

windows_path() { local path; path=$(readlink -f "$1"); echo "Z:${path//\//\\}"; }

fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits count their pauses rather than read the clock: a shared machine may
# be stopped for a while, and its wall clock then leaps ahead when it goes on
# (seen: 17 s), which would end a wait that the programs never had the time
# to satisfy. A slow COMMAND makes the wait longer, never shorter.
wait_for() {
  local what=$1 seconds=$2; shift 2
  local pauses=$((seconds * 10))
  until "$@" >/dev/null 2>&1; do
    ((pauses-- > 0)) || fail "timed out waiting for $what"
    sleep 0.1
  done
}

process_gone() { ! kill -0 "$1" 2>/dev/null; }

# The user's own folder for the lists (%LOCALAPPDATA%\Vornic); nothing when
# the prefix has no user folder.
user_lists_dir() {
  local user
  user=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public ! -name Default | head -n 1)
  [[ -z $user ]] || echo "$user/AppData/Local/Vornic"
}

# Vornic as on a new machine: no settings, no list files in either place, no
# files of timed ends.
reset_vornic_state() {
  "$WINE" reg delete 'HKCU\Software\Vornic' /f >/dev/null 2>&1 || true
  local dir user_dir
  user_dir=$(user_lists_dir)
  for dir in "$WINEPREFIX/drive_c/windows" ${user_dir:+"$user_dir"}; do
    rm -rf "$dir/word.txt" "$dir/permi.txt" "$dir/word.txt.saving" "$dir/permi.txt.saving" \
      "$dir/permi-ends.txt" "$dir/flood-lifts.txt" "$dir/repeat-lifts.txt" \
      "$dir/word-allow.txt" "$dir/word-allow.txt.saving" "$dir/trusted.txt" "$dir/trusted.txt.saving" \
      "$dir/link-allow.txt" "$dir/link-allow.txt.saving" "$dir/cases.txt"
  done
  # Case numbers go on from the logs too: a fresh state numbers from 1.
  [[ -z $user_dir ]] || rm -rf "$user_dir/logs"
}

# start_roomsim OUT READY [OPTION...]: starts $SIM_EXE in the background with
# the options and --ready READY, its output in OUT (its errors too, unless
# $SIM_ERRORS names a file for them) and its input from $SIM_INPUT (default:
# none); sets SIM_PID and returns once the simulator has written READY, so
# that its windows are up. Fails when it ends before that or is not ready
# within $SIM_READY_SECONDS (default 30).
# launch_roomsim and wait_roomsim_ready are its two halves, for a caller that
# must act in between (open the writing end of a pipe the simulator reads).
SIM_PID='' VORNIC_PID=''
start_roomsim() {
  launch_roomsim "$@"
  wait_roomsim_ready
}
wine_lib_ready='' wine_lib_errors=''
launch_roomsim() {
  local out=$1 input=${SIM_INPUT:-/dev/null}
  wine_lib_ready=$2 wine_lib_errors=${SIM_ERRORS:-$1}
  shift 2
  rm -f "$wine_lib_ready"
  if [[ -n ${SIM_ERRORS:-} ]]; then
    "$WINE" "${SIM_EXE:?}" "$@" --ready "$(windows_path "$wine_lib_ready")" <"$input" >"$out" 2>"$SIM_ERRORS" &
  else
    "$WINE" "${SIM_EXE:?}" "$@" --ready "$(windows_path "$wine_lib_ready")" <"$input" >"$out" 2>&1 &
  fi
  SIM_PID=$!
}
wait_roomsim_ready() {
  local pauses=$((${SIM_READY_SECONDS:-30} * 10))  # counted, as in wait_for
  until [[ -e $wine_lib_ready ]]; do
    if process_gone "$SIM_PID"; then
      cat "$wine_lib_errors" >&2
      fail "the room simulator ended before it was ready"
    fi
    ((pauses-- > 0)) || fail "timed out waiting for the room simulator to be ready"
    sleep 0.1
  done
}

# prefix_pids PROGRAM: the ids of the processes of this setup's Wine prefix
# ($WINEPREFIX) that run PROGRAM (a file name such as vornic.exe, in any
# case). A program of the same name in another prefix (another test run's,
# a user's own) is none of them.
prefix_pids() {
  local proc command program=${1,,}
  for proc in /proc/[0-9]*; do
    { tr '\0' '\n' <"$proc/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
    command=$({ tr '\0' '\n' <"$proc/cmdline"; } 2>/dev/null | head -n 1)
    command=${command##*[\\/]}
    [[ ${command,,} != "$program" ]] || echo "${proc#/proc/}"
  done
}

stop_program() {
  local pid=${!1}
  if [[ -n $pid ]]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  printf -v "$1" '%s' ''
}

# only_caught LOG_DIR SIM_OUT PATTERN...: fails unless every member that
# the moderation logs in LOG_DIR name in a catch, an ignore or a try at one
# (his window walked to), and every member the simulator's output SIM_OUT
# says was ignored, matches a PATTERN (as [[ == ]] matches: "Pest*"). A run
# that meant to catch nobody gives none. A failed ignore posts no notice, so
# the room's notices alone would miss a member caught who was not meant to be.
only_caught() {
  local log_dir=$1 sim_out=$2 name pattern meant
  shift 2
  local unmeant=()
  while IFS= read -r name; do
    [[ -n $name ]] || continue
    meant=
    for pattern in "$@"; do
      # shellcheck disable=SC2053
      if [[ $name == $pattern ]]; then meant=1; break; fi
    done
    [[ -n $meant ]] || unmeant+=("$name")
  done < <({
    cat "$log_dir"/*.log 2>/dev/null | tr -d '\r' | awk -F'\t' '
      $3 ~ /^(permi-catch|word-catch|flood-catch|repeat-catch|paste-catch|ignore|ignore-failed)$/ {
        print $4 }'
    sed -n 's/^roomsim: \(.*\) is now ignored\r\{0,1\}$/\1/p' "$sim_out"
  } | sort -u)
  ((${#unmeant[@]} == 0)) ||
    fail "caught, ignored or walked, though not meant to be: ${unmeant[*]}"
}

# Ends the simulator, Vornic and a program to be killed that the script
# started, then the setup if the script started it; in a setup that others
# go on using, any copy of Vornic or the simulator still running ends too.
end_programs() {
  # Under errexit a step that fails must not end the clean-up early.
  [[ -z $VORNIC_PID ]] || kill "$VORNIC_PID" 2>/dev/null || true
  [[ -z $SIM_PID ]] || kill "$SIM_PID" 2>/dev/null || true
  [[ -z $KILLED_PID ]] || kill -9 "$KILLED_PID" 2>/dev/null || true
  if [[ -n $wine_lib_owned ]]; then
    end_wine
  elif [[ -n ${WINE:-} ]]; then
    # taskkill asks this prefix's own server: other prefixes' copies stay.
    "$WINE" taskkill /f /im vornic.exe >/dev/null 2>&1 || true
    "$WINE" taskkill /f /im roomsim.exe >/dev/null 2>&1 || true
  fi
}
