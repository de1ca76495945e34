#!/usr/bin/env bash
# Measures Vornic under Wine beside the room simulator and prints one
# "section key value" line per figure (also kept in $OUT/figures.txt):
#   waits    processor time and end error of WaitSeconds(1) / PauseSeconds(1)
#            against a 1 s spin (tests/bench/win_measure.cpp)
#   quiet    vornic.exe's processor use in a quiet 23-member room whose
#            transcript is full (a bounded history of QUIET_HISTORY lines),
#            scanner on; the simulator alone first, in the same run
#   quietlists  the same room with two 100,000-item lists (word.txt and
#            permi.txt in C:\windows), which Vornic looks at for edits by hand
#   latency  scanner latency and cost per line in full bounded histories of
#            10 and 500 lines
#   ignore   IgnoreRoomMember / UnignoreRoomMember in a 23-member room
#   memory   vornic.exe's resident memory through a long scripted session
#   biglists a start with two 100,000-item lists against one with none:
#            seconds to the banner, private bytes
#   binary   executable size and DLL imports
#   threads  the private bytes one thread of a 64 KB stack costs here, and
#            one that hooks the keyboard (the box watch runs two)
#   scripts/measure-windows.sh [SECTION...]      (default: all of them)
# Environment: BUILD (default build/ev64, built here), OUT (default
# /tmp/vornic-measure), WINE_DIR (an existing scripts/wine-env.sh setup to
# reuse; default: a new one under $OUT, ended at exit), QUIET_SECONDS (30),
# QUIET_HISTORY (500), QUIET_RUNS (1), LATENCY_LINES (1000), SESSION_ROUNDS
# (40), BIGLIST_RUNS (5).
# Side by side: VORNIC_EXES="NAME=PATH NAME=PATH ..." names the vornic.exe
# builds that quiet, quietlists and biglists measure, each in turn within
# every run (interleaved), their figures' keys starting with NAME_ and
# followed by the median of the runs; default: BUILD's own, keys as they
# were.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$top/build/ev64}
out=${OUT:-/tmp/vornic-measure}
sections=("$@")
((${#sections[@]})) || sections=(binary waits quiet quietlists latency ignore memory biglists)
# shellcheck disable=SC1091
source "$top/scripts/wine-lib.sh"
prepare_measuring "$build" "$out" vornic roomsim win_measure
: >"$out/figures.txt"

figure() { echo "$*" | tee -a "$out/figures.txt"; }
read -ra vornic_exes <<<"${VORNIC_EXES:-=$build/vornic.exe}"
exe_name() { local name=${1%%=*}; echo "${name:+${name}_}"; }
exe_path() { echo "${1#*=}"; }
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }
measure() {  # section, win_measure arguments...
  local section=$1; shift
  "$WINE" "$build/win_measure.exe" "$@" | tr -d '\r' | while read -r key value; do
    figure "$section $key $value"
  done
}
# A room of the owner and 22 members.
room_members() { for i in $(seq 1 22); do echo "join Member$i"; done; }

# start_sim NAME [OPTION...]: runs the script $out/NAME.script; waits until
# it is ready.
start_sim() {
  local name=$1; shift
  start_roomsim "$out/$name.sim.out" "$out/$name.ready" --script "$(windows_path "$out/$name.script")" "$@"
}
# wait_printed TEXT SECONDS NAME: waits until the simulator of NAME printed
# TEXT (its stdout).
wait_printed() { wait_for "'$1' from the simulator" "$2" grep -qF -- "$1" "$out/$3.sim.out"; }
start_vornic() {  # [EXE [lists]]: with "lists", the two big lists in place first
  reset_vornic_state
  [[ -z ${2:-} ]] || put_big_lists
  "$WINE" "${1:-$build/vornic.exe}" >"$out/vornic.out" 2>&1 &
  VORNIC_PID=$!
}
# Two 100,000-item lists, made once.
make_big_lists() {
  [[ -e $out/big-permi.txt ]] && return
  python3 - "$out/big-word.txt" "$out/big-permi.txt" <<'PY'
import sys
for path, stem in zip(sys.argv[1:], ("badword", "Member")):
    with open(path, "wb") as f:
        f.write(b"".join(b"%s%06d\r\n" % (stem.encode(), i) for i in range(100_000)))
PY
}
put_big_lists() {
  cp "$out/big-word.txt" "$WINEPREFIX/drive_c/windows/word.txt"
  cp "$out/big-permi.txt" "$WINEPREFIX/drive_c/windows/permi.txt"
}
# User plus system clock ticks of a Linux process (the Wine process itself).
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
status_kb() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/status"; }

section_binary() {
  figure "binary vornic_exe_bytes $(stat -c %s "$build/vornic.exe")"
  figure "binary dll_imports $(x86_64-w64-mingw32-objdump -p "$build/vornic.exe" |
    awk '/DLL Name/ { print $3 }' | sort | paste -sd, -)"
}

section_waits() { measure waits waits "${WAIT_RUNS:-7}"; }

# Processor use of the processes over SECONDS, as "name percent" lines.
cpu_shares() {  # SECONDS NAME=PID...
  local seconds=$1 hz pair before=() after=() i=0 names=() pids=()
  shift
  hz=$(getconf CLK_TCK)
  for pair in "$@"; do names+=("${pair%%=*}"); pids+=("${pair#*=}"); done
  for i in "${!pids[@]}"; do before[i]=$(cpu_ticks "${pids[i]}" 2>/dev/null || echo 0); done
  sleep "$seconds"
  for i in "${!pids[@]}"; do after[i]=$(cpu_ticks "${pids[i]}" 2>/dev/null || echo 0); done
  for i in "${!pids[@]}"; do
    echo "${names[i]} $(awk -v t=$((after[i] - before[i])) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.3f", 100 * t / hz / s }')"
  done
}

# The quiet room, vornic.exe's share of a core in it; with "lists", two
# 100,000-item lists in C:\windows.
quiet_room() {  # SECTION [lists]
  local section=$1 lists=${2:-} seconds=${QUIET_SECONDS:-30} history=${QUIET_HISTORY:-500}
  local runs=${QUIET_RUNS:-1} server name share run pair
  { room_members; echo "burst $history Filler"; echo "print FILLED"; echo "wait 3600"; } >"$out/$section.script"
  start_sim "$section" --history "$history"
  wait_printed FILLED 300 "$section"
  server=$(cat "$WINE_DIR/wineserver.pid" 2>/dev/null || true)
  [[ -z $lists ]] || make_big_lists
  # The simulator and the wineserver alone, then with vornic.exe polling.
  while read -r name share; do
    figure "$section ${name}_alone_cpu_percent_of_core $share"
  done < <(cpu_shares "$seconds" simulator="$SIM_PID" wineserver="$server")
  : >"$out/$section.shares"
  for run in $(seq "$runs"); do
    for pair in "${vornic_exes[@]}"; do
      local seen
      seen=$(grep -cF "Loads : [" "$out/$section.sim.out" || true)
      start_vornic "$(exe_path "$pair")" "$lists"
      wait_for "Vornic's start" 60 eval '(( $(grep -cF "Loads : [" "$out/$section.sim.out" || true) > seen ))'
      sleep 3  # the start sequence's own waits end
      while read -r name share; do
        figure "$section $(exe_name "$pair")${name}_cpu_percent_of_core$( ((runs > 1)) && echo "_run$run") $share"
        [[ $name == vornic ]] && echo "$(exe_name "$pair") $share" >>"$out/$section.shares"
      done < <(cpu_shares "$seconds" vornic="$VORNIC_PID" simulator="$SIM_PID" wineserver="$server")
      stop_program VORNIC_PID
    done
  done
  if ((runs > 1)); then
    for pair in "${vornic_exes[@]}"; do
      figure "$section $(exe_name "$pair")vornic_cpu_percent_of_core_median $(
        awk -v n="$(exe_name "$pair")" '$1 == n || (n == "" && NF == 1) { print $NF }' "$out/$section.shares" | median)"
    done
  fi
  figure "$section seconds $seconds"
  figure "$section history_lines $history"
  stop_program SIM_PID
}
section_quiet() { quiet_room quiet; }
section_quietlists() { quiet_room quietlists lists; }

section_latency() {
  local lines=${LATENCY_LINES:-1000}
  for size in 10 500; do
    { echo "burst $size Filler"; echo "print FILLED"; echo "wait 3600"; } >"$out/latency$size.script"
    start_sim "latency$size" --history "$size"
    wait_printed FILLED 300 "latency$size"
    local before after
    before=$(cpu_ticks "$SIM_PID")
    measure "latency_history_$size" latency "$lines"
    after=$(cpu_ticks "$SIM_PID")
    figure "latency_history_$size simulator_cpu_ms_per_line $(awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v n="$lines" 'BEGIN { printf "%.3f", 1000 * t / hz / n }')"
    measure "linecost_history_$size" linecost "${LINECOST_LINES:-200}"
    stop_program SIM_PID
  done
}

section_ignore() {
  { room_members; echo "member-window-delay 50"; echo "wait 3600"; } >"$out/ignore.script"
  start_sim ignore
  measure ignore ignore Member17 "${IGNORE_RUNS:-9}"
  stop_program SIM_PID
}

# A long session compressed into minutes: members come and go, talk in
# bursts, and the owner's commands add and remove list entries, while the
# resident memory of vornic.exe is sampled after every round.
section_memory() {
  local rounds=${SESSION_ROUNDS:-40}
  {
    room_members
    echo "print STARTED"
    echo "wait 4"
    echo "type !wxon"
    for round in $(seq "$rounds"); do
      echo "join Visitor$round"
      echo "burst 200 Member$(((round % 22) + 1))"
      echo "say Visitor$round hello from round $round"
      echo "type !wxadd word$round"
      echo "type !px Visitor$round"
      echo "wait 1"
      echo "type !unpx Visitor$round"
      echo "type !wxrem word$round"
      echo "leave Visitor$round"
      echo "wait 1"
      echo "print ROUND $round"
    done
    echo "print SESSION-END"
    echo "wait 3600"
  } >"$out/memory.script"
  start_sim memory
  start_vornic
  wait_printed "Loads : [" 60 memory
  local round=0 last=
  : >"$out/memory.samples"
  while ! grep -qF SESSION-END "$out/memory.sim.out"; do
    last=$(grep -c '^ROUND\|ROUND ' "$out/memory.sim.out" || true)
    if [[ $last != "$round" ]]; then
      round=$last
      echo "$round $(status_kb "$VORNIC_PID" VmRSS) $(status_kb "$VORNIC_PID" RssAnon)" >>"$out/memory.samples"
    fi
    sleep 0.5
  done
  echo "end $(status_kb "$VORNIC_PID" VmRSS) $(status_kb "$VORNIC_PID" RssAnon)" >>"$out/memory.samples"
  figure "memory rounds $rounds"
  figure "memory transcript_lines $(grep -c ': ' "$out/memory.sim.out")"
  figure "memory vmrss_kb_first_round $(awk 'NR == 1 { print $2 }' "$out/memory.samples")"
  figure "memory vmrss_kb_end $(awk '$1 == "end" { print $2 }' "$out/memory.samples")"
  figure "memory rss_anon_kb_first_round $(awk 'NR == 1 { print $3 }' "$out/memory.samples")"
  figure "memory rss_anon_kb_end $(awk '$1 == "end" { print $3 }' "$out/memory.samples")"
  stop_program VORNIC_PID
  stop_program SIM_PID
}

# Starts with two 100,000-item lists, and with none, side by side: the
# time from starting vornic.exe to its banner in the room (the simulator's
# clock of the line against the clock when vornic.exe was started), and its
# private bytes once started (win_measure's sum of its committed private
# memory: Wine answers PrivateUsage with 0).
section_threads() {
  measure threads threadcost
}

section_biglists() {
  local runs=${BIGLIST_RUNS:-5} kind run started banner pair
  make_big_lists
  echo "wait 3600" >"$out/biglists.script"
  start_sim biglists
  : >"$out/biglists.private"
  for run in $(seq "$runs"); do
    for kind in none big; do
      for pair in "${vornic_exes[@]}"; do
        reset_vornic_state
        [[ $kind == none ]] || put_big_lists
        local seen private
        seen=$(grep -c 'Vornic 1.0' "$out/biglists.sim.out" || true)
        started=$(date +%H:%M:%S.%N)
        "$WINE" "$(exe_path "$pair")" >"$out/vornic.out" 2>&1 &
        VORNIC_PID=$!
        wait_for "the banner" 60 eval '(( $(grep -c "Vornic 1.0" "$out/biglists.sim.out" || true) > seen ))'
        banner=$(grep 'Vornic 1.0' "$out/biglists.sim.out" | tail -n 1 | sed 's/^\[\([0-9:.]*\)\].*/\1/')
        wait_printed "Loads : [ " 30 biglists
        sleep 1
        figure "biglists $(exe_name "$pair")${kind}_seconds_to_banner_run$run $(awk -v a="$started" -v b="$banner" 'BEGIN {
          split(a, x, ":"); split(b, y, ":"); printf "%.3f", (y[1] * 3600 + y[2] * 60 + y[3]) - (x[1] * 3600 + x[2] * 60 + x[3]) }')"
        private=$("$WINE" "$build/win_measure.exe" process vornic.exe | tr -d '\r' |
          awk '$1 == "private_committed_bytes" { printf "%.1f", $2 / 1048576 }')
        figure "biglists $(exe_name "$pair")${kind}_private_mb_run$run $private"
        echo "$(exe_name "$pair")$kind $private" >>"$out/biglists.private"
        stop_program VORNIC_PID
      done
    done
  done
  for pair in "${vornic_exes[@]}"; do
    for kind in none big; do
      figure "biglists $(exe_name "$pair")${kind}_private_mb_median $(
        awk -v k="$(exe_name "$pair")$kind" '$1 == k { print $2 }' "$out/biglists.private" | median)"
    done
  done
  stop_program SIM_PID
}

for section in "${sections[@]}"; do "section_$section"; done
