#!/bin/bash
# Self-test of the room simulator under Wine: scripted sessions, failing
# checks, and a second program driving it across processes.
# Usage: run.sh [BUILD_DIR]   (default build/sim64; a private Xvfb display)
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build/sim64}" && pwd)/tools/roomsim
work=$(mktemp -d /tmp/roomsim-selftest.XXXXXX)
failures=0

# shellcheck disable=SC1091
source "$here/../../../scripts/wine-lib.sh"
SIM_EXE=$build/roomsim.exe
cleanup() {
  end_programs
  rm -rf "$work"
}
trap cleanup EXIT
start_wine "$work/wine"

# A check that fails is counted, and the others still run.
failed() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

sim() { timeout 120 "$WINE" "$SIM_EXE" "$@"; }
poke() { timeout 30 "$WINE" "$build/roomsim_poke.exe" "$@"; }

# 1. A scripted session whose checks all pass.
sim --script "$here/session.txt" --exit-at-end --transcript "$work/t1.tsv" >"$work/o1.txt" 2>&1
rc=$?
if [ $rc -eq 0 ] && grep -q '^SESSION DONE$' "$work/o1.txt"; then pass "session"; else failed "session (rc $rc)"; cat "$work/o1.txt"; fi
if grep -qP '^\d+\tLobby\tOwner\t»»» Loaded$' "$work/t1.tsv"; then pass "transcript file"; else failed "transcript file"; fi

# 2. Failing checks fail the run, each reported.
sim --script "$here/failing.txt" --exit-at-end >"$work/o2.txt" 2>/dev/null
rc=$?
count=$(grep -c '^CHECK FAILED' "$work/o2.txt")
if [ $rc -eq 1 ] && [ "$count" -eq 4 ]; then pass "failing checks"; else failed "failing checks (rc $rc, $count reported)"; fi

# 3. Another program drives the windows.
start_roomsim "$work/o3.txt" "$work/ready" --script "$here/outside.txt" --exit-at-end --messages "$work/m3.tsv"
[ "$(poke list | tr -d '\r')" = "$(printf 'Owner\nBobby\nAVeryLongScreenNameO\nCarl\nDora')" ] \
  && pass "room list records" || failed "room list records"
[ "$(poke ignore Bobby | tr -d '\r')" = "ticked after 1 click(s)" ] && pass "ignore box" || failed "ignore box"
[ "$(poke ignore Carl | tr -d '\r')" = "the box did not change" ] && pass "stuck box fault" || failed "stuck box fault"
[ "$(poke ignore Dora | tr -d '\r')" = "no member window" ] && pass "member window fault" || failed "member window fault"
poke keyword "aol://2719:2-2-Hideout"
poke post "<b>from outside »</b>"
wait_for "the outside session to end" 120 process_gone "$SIM_PID"
wait "$SIM_PID"
rc=$?
SIM_PID=
if [ $rc -eq 0 ]; then pass "outside session"; else failed "outside session (rc $rc)"; cat "$work/o3.txt"; fi
expected=$(printf 'keyword\tWM_SETTEXT\t0\tptr\taol://2719:2-2-Hideout\nkeyword\tWM_CHAR\t32\t0\t\nkeyword\tWM_CHAR\t13\t0\t\ninput:Hideout\tWM_SETTEXT\t0\tptr\t<b>from outside »</b>\ninput:Hideout\tWM_CHAR\t13\t0\t')
actual=$(grep -P '\t(keyword|input:\w+)\t' "$work/m3.tsv" | cut -f2-)
[ "$actual" = "$expected" ] && pass "message log" || { failed "message log"; echo "$actual"; }
grep -qP '^\d+\tcheckbox:Bobby\tWM_LBUTTONDOWN\t0\t0\t$' "$work/m3.tsv" && pass "click logged" || failed "click logged"

echo "$failures failure(s)"
[ $failures -eq 0 ]
