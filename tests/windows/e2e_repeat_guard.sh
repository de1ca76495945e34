#!/usr/bin/env bash
# The repeat guard and trusted members through the simulator: a member who
# says the same line three times (disguised the third time) is ignored for
# repeating; three members pasting one long line are each ignored for
# pasting; a trusted member repeating it is spared, and "spared" is logged.
# Vornic is then restarted: the guard's settings and the trusted member are
# still there, and about a minute after the catches the new Vornic lifts
# every ignore by itself, without a word in the room.
source "$(dirname "$0")/lib.sh"
reset_vornic_state
"$WINE" reg delete 'HKCU\Software\Vornic\Guard' /f >/dev/null 2>&1 || true
LOG_DIR=$USER_LISTS_DIR/logs
rm -rf "$LOG_DIR"

start_sim_from_pipe --history 40
sim "join Spammer" "join Raid1" "join Raid2" "join Raid3" "join Regular"
start_vornic
sim "expect 30 Loads : ["
owner_line '!trust regular' "User [ regular ] is trusted: no catch of Vornic's ignores him"
owner_line '!repeat 3 30 1' "Repeat guard set to [ 3 ] times in [ 30 ] s, ignored for [ 1 ] min, from [ 12 ] letters"
# The trusted member first, so that the catch after him shows his lines
# were read.
# Each line in a read of its own (a tenth of a second apart): lines read
# together count as one.
sim "say Regular buy cheap gold now" "wait 0.1" "say Regular buy cheap gold now" "wait 0.1" \
  "say Regular buy cheap gold now" "wait 0.1"
sim "say Spammer buy cheap gold now" "wait 0.1" "say Spammer lol" "wait 0.1" \
  "say Spammer buy cheap gold now" "wait 0.1" "say Spammer BUY CH34P G0LD NOW!!!"
sim "expect-exact 15 Owner\t»»» User [ Spammer ] ignored for repeating ( 3 times in 30 s ) #2" \
  "expect-ignored Spammer yes" "expect-ignored Regular no"
sim "say Raid1 visit my page for free gold coins and prizes now" "wait 0.1" \
  "say Raid2 visit my page for free gold coins and prizes now" "wait 0.1" \
  "say Raid3 Visit my page for FREE gold coins and prizes now"
# Each raider a case of his own, numbered on from the trust (#1) and the
# repeat (#2).
case_number=3
for raider in Raid1 Raid2 Raid3; do
  sim "expect-exact 15 Owner\t»»» User [ $raider ] ignored for pasting ( 3 members in 12 s ) #$case_number"
  case_number=$((case_number + 1))
done
sim "expect-ignored Raid1 yes" "expect-ignored Raid2 yes" "expect-ignored Raid3 yes" "print CAUGHT"
wait_for_sim_output CAUGHT 60
for name in Spammer Raid1 Raid2 Raid3; do
  grep -q "^$name"$'\t' "$USER_LISTS_DIR/repeat-lifts.txt" ||
    fail "repeat-lifts.txt lacks $name: $(od -c "$USER_LISTS_DIR/repeat-lifts.txt")"
done
expect_file "$USER_LISTS_DIR/trusted.txt" 'regular\r\n'

# A restart: the settings and the list are read again, and the lifts come.
stop_program VORNIC_PID
notices=$(transcript_count '»»» ')
start_vornic
sim "expect 30 Loads : [" "type !repeat" \
  "expect-exact 10 Owner\t»»» Repeat guard is [ on ]: [ 3 ] times in [ 30 ] s, ignored for [ 1 ] min, from [ 12 ] letters"
for name in Spammer Raid1 Raid2 Raid3; do sim "await-ignored 150 $name no"; done
sim "say Regular buy cheap gold now" "wait 0.1" "say Regular buy cheap gold now" "wait 0.1" \
  "say Regular buy cheap gold now" "wait 0.1" "type !handle?" "expect 15 Owner:\t»»» Current Handle : [" "expect-ignored Regular no"
exec 3>&-
finish_sim
expect_file "$USER_LISTS_DIR/repeat-lifts.txt" ''
# After the restart the room heard the start's two notices and two answers:
# nothing of the lifts.
after=$(($(transcript_count '»»» ') - notices))
[[ $after == 4 ]] || fail "$after notices after the restart, expected 4: $(cat "$RESULTS/transcript.tsv")"
cat "$LOG_DIR"/*.log | cut -f3-5 | tr -d '\r' >"$RESULTS/log.txt"
for line in $'repeat-catch\tSpammer\t3 times in 30 s, until ' $'paste-catch\tRaid1\t3 members in 12 s, until ' \
  $'paste-catch\tRaid3\t3 members in 12 s, until ' $'spared\tRegular\trepeat: 3 times in 30 s' \
  $'list-add\tregular\ttrust regular' $'repeat-lift\tSpammer\t' $'repeat-lift\tRaid2\t'; do
  grep -qF -- "$line" "$RESULTS/log.txt" || fail "the log lacks '$line': $(cat "$RESULTS/log.txt")"
done
[[ $(grep -c $'^spared\tRegular\t' "$RESULTS/log.txt") == 2 ]] ||
  fail "Regular was not spared twice: $(cat "$RESULTS/log.txt")"
[[ $(reg_value 'HKCU\Software\Vornic\Guard' repeat) == on ]] || fail "the repeat guard's setting was not kept"
only_caught "$LOG_DIR" "$RESULTS/sim.out" Spammer Raid1 Raid2 Raid3
echo "repeat guard: passed"
