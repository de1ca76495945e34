#!/usr/bin/env bash
# vornic.exe's processor use in a busy room, with every guard off and then
# with every guard on, side by side in one run: 22 members and the owner,
# ten lines a second between them (no member floods or says a line again),
# for MINUTES each (default 5). With the guards on: word-x on with 100
# words and words inside lines (50 allowed words), the flood guard, the
# repeat guard, the look-alike guard, 10 trusted members and 100 names on
# permi-x, one in ten of them a pattern ("Troll9*", "~Troll19"). Prints, per
# run, vornic.exe's share of one core over the talking ("user + system"
# clock ticks of its Wine process), and the lines the room said:
#   busy-room guards=off|on cpu_percent_of_core P lines N seconds S caught C
# No member of this room floods or repeats: the run fails when any of them
# is caught, ignored or walked (the moderation log and the simulator's
# output say so; a failed ignore posts no notice, so the notices alone
# would not).
#   scripts/measure-busy-room.sh [MINUTES]
# Environment: BUILD (default build/ev64, built here), OUT (default
# /tmp/vornic-busy), WINE_DIR (a setup to reuse).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$top/build/ev64}
out=${OUT:-/tmp/vornic-busy}
minutes=${1:-5}
# shellcheck disable=SC1091
source "$top/scripts/wine-lib.sh"
prepare_measuring "$build" "$out" vornic roomsim

python3 - "$minutes" "$out" <<'PY'
import sys
minutes, out = int(sys.argv[1]), sys.argv[2]
members = [f"Member{i:02d}" for i in range(1, 23)]
words = "hello there everyone how is the room tonight anyone seen the game".split()
for guards in ("off", "on"):
    script = [f"join {name}" for name in members]
    script.append("expect 60 Loads : [")
    if guards == "on":
        for command, answer in (("!wxon", "Word-x is now [ on ]"),
                                ("!wxwords on", "Word-x now catches [ words inside lines ]"),
                                ("!flood on", "Flood guard is now [ on ]"),
                                ("!repeat on", "Repeat guard is now [ on ]"),
                                ("!lookalike on", "Look-alike guard is now [ on ]")):
            script += [f"type {command}", f"expect 10 {answer}"]
        for name in members[:10]:
            script += [f"type !trust {name}", f"expect 10 User [ {name} ] is trusted"]
    script.append("wait 3")
    script.append("print TALK-START")
    line = 0
    for tenth in range(minutes * 600):
        name = members[line % len(members)]
        text = " ".join(words[(line * 7 + k) % len(words)] for k in range(6))
        script.append(f"say {name} {text} {line}")
        script.append("wait 0.1")
        line += 1
    script.append("print TALK-END")
    script.append("wait 2")
    with open(f"{out}/busy-{guards}.script", "w") as f:
        f.write("\n".join(script) + "\n")
with open(f"{out}/word.txt", "wb") as f:
    f.write(b"".join(f"badword{i}{'*' if i % 10 == 9 else ''}\r\n".encode() for i in range(100)))
with open(f"{out}/word-allow.txt", "wb") as f:
    f.write(b"".join(f"allowed{i}\r\n".encode() for i in range(50)))
with open(f"{out}/permi.txt", "wb") as f:
    f.write(b"".join((f"Pest{i:03d}" if i % 10 != 9 else
                      f"Troll{i}*" if i % 20 == 9 else f"~Troll{i}").encode() + b"\r\n"
                     for i in range(100)))
PY

hz=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
printed() { grep -qF -- "$1" "$out/sim-$2.out"; }
for guards in off on; do
  reset_vornic_state
  "$WINE" reg delete 'HKCU\Software\Vornic\Guard' /f >/dev/null 2>&1 || true
  cp "$out/word.txt" "$out/permi.txt" "$WINEPREFIX/drive_c/windows/"
  rm -f "$(user_lists_dir)/word-allow.txt" "$(user_lists_dir)/trusted.txt"
  rm -rf "$(user_lists_dir)/logs"
  if [[ $guards == on ]]; then
    mkdir -p "$(user_lists_dir)"
    cp "$out/word-allow.txt" "$(user_lists_dir)/"
  fi
  start_roomsim "$out/sim-$guards.out" "$out/ready-$guards" \
    --script "$(windows_path "$out/busy-$guards.script")" --exit-at-end --history 100
  "$WINE" "$build/vornic.exe" >"$out/vornic-$guards.out" 2>&1 &
  VORNIC_PID=$!
  wait_for "the talk to start ($guards)" 120 printed TALK-START "$guards"
  before=$(cpu_ticks "$VORNIC_PID") started=$(date +%s.%N)
  wait_for "the talk to end ($guards)" $((minutes * 60 * 3)) printed TALK-END "$guards"
  after=$(cpu_ticks "$VORNIC_PID") ended=$(date +%s.%N)
  lines=$(grep -c ': Member[0-9]*: ' "$out/sim-$guards.out" || true)
  caught=$(grep -cE 'Owner: »»» User \[ Member[0-9]+ \] (caught|ignored for)' "$out/sim-$guards.out" || true)
  awk -v g="$guards" -v t=$((after - before)) -v hz="$hz" -v a="$started" -v b="$ended" \
    -v n="$lines" -v c="$caught" 'BEGIN {
      s = b - a; printf "busy-room guards=%s cpu_percent_of_core %.2f lines %d seconds %.0f caught %d\n",
      g, 100 * t / hz / s, n, s, c }' | tee -a "$out/figures.txt"
  stop_program VORNIC_PID
  wait "$SIM_PID" 2>/dev/null || true
  SIM_PID=
  only_caught "$(user_lists_dir)/logs" "$out/sim-$guards.out"
done
