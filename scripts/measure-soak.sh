#!/usr/bin/env bash
# An hour (or MINUTES) in a busy room: the real vornic.exe under Wine beside
# the room simulator scripted as a busy room. 22 members talk ten lines a
# second between them (each every 2.2 s or more, under the flood guard's 6
# in 10 s: a line a tenth of a second apart at the least, whatever the
# simulator's own time for a line),
# members leave and come back, a permi-x member turns up every 30 s, a
# word-x line every 45 s, a flooder every 60 s with the flood guard on
# (6 lines in 10 s, 1 minute), an owner command every 3 s, a 5 s client hang
# every 5 minutes, and the room keeps its last 100 lines. At the end every
# answer due is looked for in the room, and vornic.exe's private bytes,
# handles and GDI objects at the start (after 30 s) and at the end are
# compared. It fails when anyone but the permi-x members, the word-x
# members and the flooders it sends in is caught, ignored or walked (the
# moderation log and the simulator's output say so). The last line is:
#   soak: D answers due, A answered once, L lost, R repeated; private bytes X -> Y MB; handles X -> Y; GDI objects X -> Y
#   scripts/measure-soak.sh [MINUTES]   (default 5)
# Environment: BUILD (default build/ev64, built here), OUT (default
# /tmp/vornic-soak), WINE_DIR (a setup to reuse). The samples taken every 5
# minutes are in $OUT/samples.tsv.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$top/build/ev64}
out=${OUT:-/tmp/vornic-soak}
minutes=${1:-5}
# shellcheck disable=SC1091
source "$top/scripts/wine-lib.sh"
prepare_measuring "$build" "$out" vornic roomsim win_measure

# The room's script, and the answers it makes due (one per line: a text
# that the answer, and nothing else in the room, holds).
python3 - "$minutes" "$out/soak.script" "$out/due.txt" "$out/permi.txt" <<'PY'
import sys
minutes, script_path, due_path = int(sys.argv[1]), sys.argv[2], sys.argv[3]
permi_path = sys.argv[4]
members = [f"Member{i:02d}" for i in range(1, 23)]
script, due, pests = [], [], []
say = script.append
say("expect 60 Loads : [")
say("type !wxon")
say("expect 10 Word-x is now [ on ]")
say("type !flood 6 10 1")
say("expect 10 Flood guard set to [ 6 ] lines in [ 10 ] s, ignored for [ 1 ] min")
for name in members:
    say(f"join {name}")
say("print SAMPLE-START")
away = {}  # member -> tick he comes back
line = 0
for second in range(minutes * 60):
    if second and second % 300 == 0:
        say("hang 5")
    if second % 300 == 299:
        say(f"print SAMPLE {second // 300 + 1}")
    if second % 3 == 0:
        say(f"type !prmsg soak {second}")
        due.append(f"Private Room message altered to [ soak {second} ]")
    if second % 30 == 15:
        pest = f"Pest{second:05d}"
        pests.append(pest)
        say(f"join {pest}")
        say(f"say {pest} hello from {pest}")
        due.append(f"»»» User [ {pest} ] ")
    if second % 30 == 25 and pests:
        say(f"leave {pests[-1]}")
    if second % 45 == 20:
        wordy = f"Wordy{second:05d}"
        say(f"join {wordy}")
        say(f"say {wordy} forbiddenword")
        due.append(f"User [ {wordy} ] caught by word-x for saying ( forbiddenword )")
    if second % 60 == 40:
        flooder = f"Flooder{second:05d}"
        say(f"join {flooder}")
        say(f"burst 8 {flooder}")
        due.append(f"User [ {flooder} ] ignored for flooding ( 6 lines in 10 s )")
    if second % 20 == 5:
        leaving = members[(second // 20) % len(members)]
        say(f"leave {leaving}")
        away[leaving] = second + 5
    for name, back in list(away.items()):
        if second >= back:
            say(f"join {name}")
            del away[name]
    for tenth in range(10):
        name = members[line % len(members)]
        line += 1
        if name not in away:
            say(f"say {name} chat {line}")
        # Not less: a member's six lines must span more than 10 s. With
        # 0.07 the room talked at a line every 80 ms (6 lines in 9 s a
        # member) and the guard caught four members the script never meant
        # to catch.
        say("wait 0.1")
say("wait 5")
say("print SAMPLE-END")
say("wait 2")
with open(script_path, "w") as f:
    f.write("\n".join(script) + "\n")
with open(due_path, "w") as f:
    f.write("\n".join(due) + "\n")
with open(permi_path, "wb") as f:
    f.write(b"".join(p.encode() + b"\r\n" for p in pests))
with open(word_path := permi_path.replace("permi.txt", "word.txt"), "wb") as f:
    f.write(b"forbiddenword\r\n")
PY

reset_vornic_state
"$WINE" reg delete 'HKCU\Software\Vornic\Guard' /f >/dev/null 2>&1 || true
cp "$out/permi.txt" "$out/word.txt" "$WINEPREFIX/drive_c/windows/"
rm -f "$(user_lists_dir)/flood-lifts.txt" "$(user_lists_dir)/permi-ends.txt"
rm -rf "$(user_lists_dir)/logs"

start_roomsim "$out/sim.out" "$out/ready" --script "$(windows_path "$out/soak.script")" \
  --exit-at-end --history 100 --transcript "$(windows_path "$out")\\transcript.tsv"
"$WINE" "$build/vornic.exe" >"$out/vornic.out" 2>&1 &
VORNIC_PID=$!

# sample NAME: vornic.exe's private bytes (MB), handles and GDI objects.
printf 'sample\tprivate_mb\thandles\tgdi_objects\n' >"$out/samples.tsv"
sample() {
  "$WINE" "$build/win_measure.exe" process vornic.exe | tr -d '\r' | awk -v name="$1" '
    $1 == "private_committed_bytes" { mb = $2 / 1048576 }
    $1 == "handles_listed" { handles = $2 }
    $1 == "gdi_table_entries" { gdi = $2 }
    END { printf "%s\t%.1f\t%d\t%d\n", name, mb, handles, gdi }' >>"$out/samples.tsv"
}
printed() { grep -qF -- "$1" "$out/sim.out"; }
# until_printed TEXT: waits for the simulator to print TEXT for as long as
# its room goes on talking. On a loaded machine the room falls behind its
# script's clock; only a simulator that stops (2 minutes without a line, or
# gone) ends the run.
until_printed() {
  local size=-1 still=0
  until printed "$1"; do
    kill -0 "$SIM_PID" 2>/dev/null || fail "the simulator ended before \"$1\""
    local now; now=$(stat -c %s "$out/sim.out")
    if ((now == size)); then
      ((++still < 1200)) || fail "the room fell silent before \"$1\""
    else
      size=$now still=0
    fi
    sleep 0.1
  done
}
wait_for "the room to fill" 120 printed SAMPLE-START
sleep 30
sample start
for n in $(seq 1 $((minutes / 5))); do
  until_printed "SAMPLE $n"
  sample "$((n * 5)) min"
done
until_printed SAMPLE-END
sample end
wait "$SIM_PID" || fail "the simulator's checks failed: $(grep -m 3 'FAILED\|ERROR' "$out/sim.out")"
SIM_PID=
stop_program VORNIC_PID
cat "$out/samples.tsv"
only_caught "$(user_lists_dir)/logs" "$out/sim.out" 'Pest[0-9]*' 'Wordy[0-9]*' 'Flooder[0-9]*'

python3 - "$out/due.txt" "$out/transcript.tsv" "$out/samples.tsv" <<'PY'
import sys
due = [line.rstrip("\n") for line in open(sys.argv[1], encoding="utf-8") if line.strip()]
answers = []
for row in open(sys.argv[2], encoding="utf-8"):
    fields = row.rstrip("\n").split("\t")
    if len(fields) >= 4 and fields[2] == "Owner" and fields[3].startswith("»»» "):
        answers.append(fields[3])
once = lost = repeated = 0
for text in due:
    seen = sum(1 for answer in answers if text in answer)
    once += seen == 1
    lost += seen == 0
    repeated += seen > 1
    if seen != 1:
        print(f"{'lost' if seen == 0 else 'repeated'}: {text} ({seen} times)")
samples = [row.rstrip("\n").split("\t") for row in open(sys.argv[3], encoding="utf-8")][1:]
first, last = samples[0], samples[-1]
print(f"soak: {len(due)} answers due, {once} answered once, {lost} lost, {repeated} repeated; "
      f"private bytes {first[1]} -> {last[1]} MB; handles {first[2]} -> {last[2]}; "
      f"GDI objects {first[3]} -> {last[3]}")
PY
