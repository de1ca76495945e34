#!/usr/bin/env bash
# Word-x inside lines through the simulator: the whole-line rule first, as
# the Parts have it; then "!wxwords on" catches a disguised word inside a
# line and spares an allowed one, naming the member and nothing of his line;
# "!wxwords off" gives the whole-line rule back. The switch is kept in the
# Guard key, the allowed word in word-allow.txt, and the log has the entry
# and the line.
source "$(dirname "$0")/lib.sh"
LOG_DIR=$USER_LISTS_DIR/logs
reset_vornic_state
rm -rf "$LOG_DIR"
cat >"$RESULTS/wordx.script" <<'SCRIPT'
join Jo
join Ann
join Bob
join Kayla
expect 30 Loads : [
type !wxadd jerk
expect-exact 5 Owner\t»»» Word [ jerk ] added to word-x list
type !wxadd ass*
expect-exact 5 Owner\t»»» Word [ ass* ] added to word-x list
type !wxallow assist*
expect-exact 5 Owner\t»»» Word [ assist* ] never counts for word-x #3
type !wxon
expect-exact 5 Owner\t»»» Word-x is now [ on ]
type !wxwords
expect-exact 5 Owner\t»»» Word-x catches [ whole lines only ]
say Jo you jerk
say Jo jerk
expect-exact 15 Owner\t»»» User [ Jo ] caught by word-x for saying ( jerk )
expect-ignored Jo yes
type !wxwords on
expect-exact 5 Owner\t»»» Word-x now catches [ words inside lines ]
say Ann can you assist me
say Bob you j-3-r-k!
expect-exact 15 Owner\t»»» User [ Bob ] caught by word-x #5
expect-ignored Bob yes
expect-ignored Ann no
type !wxwords off
expect-exact 5 Owner\t»»» Word-x now catches [ whole lines only ]
say Kayla what a jerk
say Kayla jerk
expect-exact 15 Owner\t»»» User [ Kayla ] caught by word-x for saying ( jerk )
expect-ignored Kayla yes
SCRIPT
start_sim "$RESULTS/wordx.script"
start_vornic
finish_sim
# One catch each: Jo's and Kayla's whole lines, Bob's word inside his line;
# none of Ann's, none of the lines with a word inside while the switch was
# off; nothing of Bob's line went back into the room.
catches=$(awk -F'\t' '$3 == "Owner" && $4 ~ /caught by word-x/' "$RESULTS/transcript.tsv")
[[ $(wc -l <<<"$catches") == 3 ]] || fail "word-x catches: $catches"
! grep -q 'j-3-r-k' <<<"$catches" || fail "a catch repeated Bob's line: $catches"
expect_file "$USER_LISTS_DIR/word-allow.txt" 'assist*\r\n'
expect_file "$WINDOWS_DIR/word.txt" 'jerk\r\nass*\r\n'
[[ $("$WINE" reg query 'HKCU\Software\Vornic\Guard' /v wxwords 2>/dev/null | tr -d '\r' |
  awk '$1 == "wxwords" { print $3 }') == off ]] || fail "wxwords is not kept as off in the Guard key"
cat "$LOG_DIR"/*.log | cut -f3-5 | tr -d '\r' >"$RESULTS/log.txt"
for line in $'word-catch\tJo\tjerk' $'word-catch\tBob\tjerk\\tyou j-3-r-k!' $'ignore\tBob\tBob' \
  $'word-catch\tKayla\tjerk' $'list-add\t\tallow assist*'; do
  grep -qxF -- "$line" "$RESULTS/log.txt" || fail "the log lacks '$line': $(cat "$RESULTS/log.txt")"
done
! grep -q $'\tAnn\t' "$RESULTS/log.txt" || fail "the log names Ann: $(cat "$RESULTS/log.txt")"
only_caught "$LOG_DIR" "$RESULTS/sim.out" Jo Bob Kayla
echo "word-x inside lines: passed"
