#!/bin/bash
# Self-test of the room simulator under Wine: scripted sessions, failing
# checks, and a second program driving it across processes.
# Usage: run.sh [BUILD_DIR]   (default build/sim64; display :ROOMSIM_DISPLAY or :57)
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build/sim64}" && pwd)/tools/roomsim
work=$(mktemp -d /tmp/roomsim-selftest.XXXXXX)
export WINEPREFIX=$work/prefix WINEDEBUG=-all LANG=C.UTF-8 DISPLAY=:${ROOMSIM_DISPLAY:-57}
wine=/usr/lib/wine/wine64
failures=0

Xvfb "$DISPLAY" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb_pid=$!
cleanup() {
  /usr/lib/wine/wineserver64 -k >/dev/null 2>&1
  kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
$wine wineboot -i >/dev/null 2>&1
$wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
/usr/lib/wine/wineserver64 -p >/dev/null 2>&1

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

sim() { timeout 120 "$wine" "$build/roomsim.exe" "$@"; }
poke() { timeout 30 "$wine" "$build/roomsim_poke.exe" "$@"; }

# 1. A scripted session whose checks all pass.
sim --script "$here/session.txt" --exit-at-end --transcript "$work/t1.tsv" >"$work/o1.txt" 2>&1
rc=$?
if [ $rc -eq 0 ] && grep -q '^SESSION DONE$' "$work/o1.txt"; then pass "session"; else fail "session (rc $rc)"; cat "$work/o1.txt"; fi
if grep -qP '^\d+\tLobby\tOwner\t»»» Loaded$' "$work/t1.tsv"; then pass "transcript file"; else fail "transcript file"; fi

# 2. Failing checks fail the run, each reported.
sim --script "$here/failing.txt" --exit-at-end >"$work/o2.txt" 2>/dev/null
rc=$?
count=$(grep -c '^CHECK FAILED' "$work/o2.txt")
if [ $rc -eq 1 ] && [ "$count" -eq 4 ]; then pass "failing checks"; else fail "failing checks (rc $rc, $count reported)"; fi

# 3. Another program drives the windows.
sim --script "$here/outside.txt" --exit-at-end --ready "$work/ready" --messages "$work/m3.tsv" >"$work/o3.txt" 2>&1 &
sim_pid=$!
for _ in $(seq 100); do [ -f "$work/ready" ] && break; sleep 0.1; done
[ "$(poke list | tr -d '\r')" = "$(printf 'Owner\nBobby\nAVeryLongScreenNameO\nCarl\nDora')" ] \
  && pass "room list records" || fail "room list records"
[ "$(poke ignore Bobby | tr -d '\r')" = "ticked after 1 click(s)" ] && pass "ignore box" || fail "ignore box"
[ "$(poke ignore Carl | tr -d '\r')" = "the box did not change" ] && pass "stuck box fault" || fail "stuck box fault"
[ "$(poke ignore Dora | tr -d '\r')" = "no member window" ] && pass "member window fault" || fail "member window fault"
poke keyword "aol://2719:2-2-Hideout"
poke post "<b>from outside »</b>"
wait $sim_pid
rc=$?
if [ $rc -eq 0 ]; then pass "outside session"; else fail "outside session (rc $rc)"; cat "$work/o3.txt"; fi
expected=$(printf 'keyword\tWM_SETTEXT\t0\tptr\taol://2719:2-2-Hideout\nkeyword\tWM_CHAR\t32\t0\t\nkeyword\tWM_CHAR\t13\t0\t\ninput:Hideout\tWM_SETTEXT\t0\tptr\t<b>from outside »</b>\ninput:Hideout\tWM_CHAR\t13\t0\t')
actual=$(grep -P '\t(keyword|input:\w+)\t' "$work/m3.tsv" | cut -f2-)
[ "$actual" = "$expected" ] && pass "message log" || { fail "message log"; echo "$actual"; }
grep -qP '^\d+\tcheckbox:Bobby\tWM_LBUTTONDOWN\t0\t0\t$' "$work/m3.tsv" && pass "click logged" || fail "click logged"

echo "$failures failure(s)"
[ $failures -eq 0 ]
