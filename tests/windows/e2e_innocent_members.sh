#!/usr/bin/env bash
# Nobody innocent is caught, under Wine: "Al" on permi-x with "Alice" listed
# before him (Al is ignored, Alice never); "Ghost" on permi-x but not in the
# room (one taunt for ten lines); and "HandAdded" put into permi.txt by hand
# while Vornic runs (caught, and kept in the file through the next "!px").
source "$(dirname "$0")/lib.sh"
reset_vornic_state
LOG_DIR=$USER_LISTS_DIR/logs
rm -rf "$LOG_DIR"
printf 'Al\r\nGhost\r\n' >"$WINDOWS_DIR/permi.txt"

cat >"$RESULTS/innocents.script" <<'SCRIPT'
join Alice
join Al
join Bob
join HandAdded
expect 30 Loads : [
say Al hello
expect 15 Owner:\t»»» User [ Al ] 
expect-ignored Al yes
expect-ignored Alice no
say Alice still here
expect-exact 5 Alice\tstill here
expect-none 2 Owner:\t»»» User [ Alice ]
burst 10 Ghost
expect 15 Owner:\t»»» User [ Ghost ] 
expect-none 4 Owner:\t»»» User [ Ghost ] 
say HandAdded not listed yet
expect-none 2 Owner:\t»»» User [ HandAdded ]
print HAND-EDIT
# The file is edited now; Vornic reads it again within 5 s.
wait 8
say HandAdded now listed
expect 15 Owner:\t»»» User [ HandAdded ] 
expect-ignored HandAdded yes
type !px Bob
expect-exact 15 Owner\t»»» User [ Bob ] added to permi-x
SCRIPT
start_sim "$RESULTS/innocents.script"
start_vornic
wait_for_sim_output HAND-EDIT 90
printf 'Al\r\nGhost\r\nHandAdded\r\n' >"$WINDOWS_DIR/permi.txt"
finish_sim
expect_file "$WINDOWS_DIR/permi.txt" 'Al\r\nGhost\r\nHandAdded\r\nBob\r\n'
# Ghost's ten lines: one catch, one failed ignore, and one line saying his
# catches are held.
cat "$LOG_DIR"/*.log | cut -f3-5 | tr -d '\r' >"$RESULTS/log.txt"
count() { grep -cF -- "$1" "$RESULTS/log.txt" || true; }
[[ $(count $'permi-catch\tGhost\t') == 1 && $(count $'ignore-failed\t\tGhost: no entry taken') == 1 &&
  $(count $'catch-held\tGhost\t') == 1 ]] || fail "Ghost's lines were logged: $(cat "$RESULTS/log.txt")"
[[ $(count $'\tAlice') == 0 ]] || fail "Alice was named: $(cat "$RESULTS/log.txt")"
# Ghost, whose ignore failed, is walked to (tried) as the others are caught.
only_caught "$LOG_DIR" "$RESULTS/sim.out" Al Ghost HandAdded Bob
echo "innocent members: passed"
