#!/usr/bin/env bash
# Room-list records above 2 GiB, where a large-address-aware 32-bit chat
# client may have them (the simulator's --records-above-2gib): Vornic takes
# members through them, by the owner's "!px" fragment and by a catch, and
# lets one go again. Beside the 32-bit simulator the 64-bit Vornic gets each
# entry's item data widened with its sign (0xFFFFFFFF8xxxxxxx), of which only
# the low 32 bits are the record's address.
source "$(dirname "$0")/lib.sh"
reset_vornic_state
rm -rf "$USER_LISTS_DIR/logs"
printf 'Spammer\r\n' >"$WINDOWS_DIR/permi.txt"
cat >"$RESULTS/high.script" <<'SCRIPT'
join Al
join Bobby
join Spammer
expect 30 Loads : [
type !px bob
expect-exact 15 Owner\t»»» User [ Bobby ] added to permi-x
expect-ignored Bobby yes
expect-ignored Al no
say Spammer buy now
expect 15 Owner:\t»»» User [ Spammer ] 
await-ignored 15 Spammer yes
type !unpx bob
expect-exact 15 Owner\t»»» User [ Bobby ] removed from permi-x list
expect-ignored Bobby no
SCRIPT
start_sim "$RESULTS/high.script" --records-above-2gib
start_vornic
finish_sim
# The records were where they were asked to be.
grep -qE "room list's records from 0x(8|9|A|B|C|D|E)[0-9A-F]{7}$" "$RESULTS/sim.out" ||
  fail "the simulator did not say its records lie above 2 GiB: $(grep -i records "$RESULTS/sim.out")"
only_caught "$USER_LISTS_DIR/logs" "$RESULTS/sim.out" Bobby Spammer
echo "records above 2 GiB: passed"
