#!/usr/bin/env bash
# Look-alike names and permi-x name patterns through the simulator: with
# "!lookalike on", a member whose name reads as the owner's ("0wner") is
# ignored on his first line, and one whose name only holds it ("Owners")
# is spared; "!px Troll*" lists the pattern and ignores the troll in the
# room, a troll who comes back under another name of it is caught at his
# first line, "~Troll" catches a disguised one, and an innocent member
# stays as he was. The mode is kept in the Guard key, the patterns in
# permi.txt as typed, and the log names the entry of each catch.
source "$(dirname "$0")/lib.sh"
LOG_DIR=$USER_LISTS_DIR/logs
reset_vornic_state
"$WINE" reg delete 'HKCU\Software\Vornic\Guard' /f >/dev/null 2>&1 || true
rm -rf "$LOG_DIR"
cat >"$RESULTS/lookalike.script" <<'SCRIPT'
join Troll2
join Tom
join Owners
expect 30 Loads : [
type !lookalike on
expect-exact 5 Owner\t»»» Look-alike guard is now [ on ]
join 0wner
say Owners hello all
wait 0.3
say 0wner everyone leave please, this room is closing
expect-exact 15 Owner\t»»» User [ 0wner ] ignored: his name poses as Owner #1
expect-ignored 0wner yes
expect-ignored Owners no
type !px Troll*
expect-exact 10 Owner\t»»» User [ Troll* ] added to permi-x
expect 15 Owner:\t»»» User [ Troll2 ]
expect-ignored Troll2 yes
leave Troll2
join TrollKing
say Tom hi Troll, long time
say TrollKing i am back
expect 15 Owner:\t»»» User [ TrollKing ]
expect-ignored TrollKing yes
type !px ~Troll
expect-exact 10 Owner\t»»» User [ ~Troll ] added to permi-x
join Tr0ll
say Tr0ll nobody can stop me
expect 15 Owner:\t»»» User [ Tr0ll ]
expect-ignored Tr0ll yes
say Tom see you
type !handle?
expect 15 Owner:\t»»» Current Handle : [
expect-ignored Tom no
expect-ignored Owners no
SCRIPT
start_sim "$RESULTS/lookalike.script"
start_vornic
finish_sim
expect_file "$WINDOWS_DIR/permi.txt" 'Troll*\r\n~Troll\r\n'
[[ $(reg_value 'HKCU\Software\Vornic\Guard' lookalike) == on ]] ||
  fail "the look-alike guard's setting was not kept"
# Nobody but the poser and the three trolls was named in a notice.
named=$(awk -F'\t' '$3 == "Owner" && $4 ~ /User \[ (Tom|Owners) \]/' "$RESULTS/transcript.tsv")
[[ -z $named ]] || fail "an innocent member was named: $named"
cat "$LOG_DIR"/*.log | cut -f3- | tr -d '\r' >"$RESULTS/log.txt"
for line in $'lookalike-catch\t0wner\tposes as Owner, until ' $'permi-catch\tTrollKing\tTroll*' \
  $'permi-catch\tTr0ll\t~Troll' $'ignore\tTroll2\tTroll2'; do
  grep -qF -- "$line" "$RESULTS/log.txt" || fail "the log lacks '$line': $(cat "$RESULTS/log.txt")"
done
! grep -qE $'\t(Tom|Owners)\t' "$RESULTS/log.txt" || fail "the log names an innocent member: $(cat "$RESULTS/log.txt")"
echo "look-alike names and name patterns: passed"
