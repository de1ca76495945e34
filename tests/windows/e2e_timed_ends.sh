#!/usr/bin/env bash
# What ends by itself, under Wine: the flood guard turned on, a flood from
# "Spam" (with "Spammy" listed first) ignored once, "!pxfor 1m" on Bobby;
# about a minute later both are unignored without a word in the room, the
# entry is off permi.txt, and the moderation log says so. "Junk", caught
# for flooding before Spam and then put on permi-x by the owner, stays
# ignored: no lift undoes the owner's later word. The guard's settings
# survive a restart.
source "$(dirname "$0")/lib.sh"
reset_vornic_state
"$WINE" reg delete 'HKCU\Software\Vornic\Guard' /f >/dev/null 2>&1 || true
rm -f "$USER_LISTS_DIR/permi-ends.txt" "$USER_LISTS_DIR/flood-lifts.txt"
LOG_DIR=$USER_LISTS_DIR/logs
rm -rf "$LOG_DIR"

cat >"$RESULTS/timed.script" <<'SCRIPT'
join Spammy
join Spam
join Bobby
join Junk
expect 30 Loads : [
type !flood
expect-exact 10 Owner\t»»» Flood guard is [ off ]
burst 8 Spam
expect-none 2 flooding
type !flood 4 5 1
expect-exact 10 Owner\t»»» Flood guard set to [ 4 ] lines in [ 5 ] s, ignored for [ 1 ] min
type !pxfor 1m bobby
expect-exact 15 Owner\t»»» User [ Bobby ] added to permi-x for [ 1m ] #1
expect-ignored Bobby yes
burst 8 Junk
expect-exact 15 Owner\t»»» User [ Junk ] ignored for flooding ( 4 lines in 5 s ) #2
type !px Junk
expect-exact 15 Owner\t»»» User [ Junk ] added to permi-x
expect-ignored Junk yes
burst 8 Spam
expect-exact 15 Owner\t»»» User [ Spam ] ignored for flooding ( 4 lines in 5 s ) #4
expect-ignored Spam yes
expect-ignored Spammy no
expect-none 3 flooding
print ENDS-SET
await-ignored 150 Spam no
await-ignored 150 Bobby no
expect-ignored Junk yes
print ENDS-DONE
expect-none 2 Owner:
SCRIPT
start_sim "$RESULTS/timed.script"
start_vornic
wait_for_sim_output ENDS-SET 90
expect_file "$WINDOWS_DIR/permi.txt" 'Bobby\r\nJunk\r\n'
grep -q $'^Bobby\t20[0-9-]* [0-9:]*\r$' "$USER_LISTS_DIR/permi-ends.txt" ||
  fail "permi-ends.txt holds: $(od -c "$USER_LISTS_DIR/permi-ends.txt")"
grep -q $'^Spam\t' "$USER_LISTS_DIR/flood-lifts.txt" && ! grep -q Junk "$USER_LISTS_DIR/flood-lifts.txt" ||
  fail "flood-lifts.txt holds: $(od -c "$USER_LISTS_DIR/flood-lifts.txt")"
finish_sim
expect_file "$WINDOWS_DIR/permi.txt" 'Junk\r\n'
expect_file "$USER_LISTS_DIR/permi-ends.txt" ''
expect_file "$USER_LISTS_DIR/flood-lifts.txt" ''
# Nothing was said in the room for the ends: the notices are the start's
# two and the six answers.
notices=$(awk -F'\t' '$3 == "Owner" && $4 ~ /^»»» /' "$RESULTS/transcript.tsv" | wc -l)
[[ $notices == 8 ]] || fail "$notices notices in the room, expected 8: $(cat "$RESULTS/transcript.tsv")"
# The log: the catch, the timed entry, and the two ends.
cat "$LOG_DIR"/*.log | cut -f3-5 | tr -d '\r' >"$RESULTS/log.txt"
for line in $'flood-catch\tSpam\t4 lines in 5 s, until ' $'ignore\tSpam\tSpam' \
  $'list-add\tBobby\tpermi Bobby, until ' $'list-expire\tBobby\t' $'unignore\tBobby\tBobby' \
  $'flood-lift\tSpam\t'; do
  grep -qF -- "$line" "$RESULTS/log.txt" || fail "the log lacks '$line': $(cat "$RESULTS/log.txt")"
done
! grep -qF $'flood-lift\tJunk' "$RESULTS/log.txt" || fail "Junk's lift came: $(cat "$RESULTS/log.txt")"
# The guard's settings are its own, out of the Info key.
[[ $(reg_value 'HKCU\Software\Vornic\Guard' flood) == on && $(reg_value 'HKCU\Software\Vornic\Guard' lines) == 4 ]] ||
  fail "the guard's settings were not stored: $("$WINE" reg query 'HKCU\Software\Vornic\Guard' 2>&1)"
[[ -z $(get_setting flood) ]] || fail "the guard's settings went into the Info key"
stop_program VORNIC_PID

cat >"$RESULTS/restart.script" <<'SCRIPT'
expect 30 Loads : [
type !flood
expect-exact 10 Owner\t»»» Flood guard is [ on ]: [ 4 ] lines in [ 5 ] s, ignored for [ 1 ] min
SCRIPT
start_sim "$RESULTS/restart.script"
start_vornic
finish_sim
# Spammy, listed before Spam, is never the one caught.
only_caught "$LOG_DIR" "$RESULTS/sim.out" Bobby Junk Spam
echo "timed ends: passed"
