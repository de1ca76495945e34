#!/usr/bin/env bash
# The room guard through the simulator: "!px" of a fragment, the member's
# lines stopping, the permi-x catch, "!unpx", "!x"/"!unx", the word-x catch,
# and the exact messages one ignore sends to the room list and member window.
source "$(dirname "$0")/lib.sh"
reset_vornic_state
rm -rf "$USER_LISTS_DIR/logs"
cat >"$RESULTS/guard.script" <<'SCRIPT'
join Bobby
join Bob
join Al
expect 30 Loads : [
type !px bob
expect-exact 15 Owner\t»»» User [ Bobby ] added to permi-x
expect-ignored Bobby yes
expect-window Bobby no
say Bobby can you hear me
expect-none 1 can you hear me
ignore Bobby off
say Bobby back again
expect 15 Owner:\t»»» User [ Bobby ] 
expect-ignored Bobby yes
print CHECK-PERMI
type !unpx bob
expect-exact 15 Owner\t»»» User [ Bobby ] removed from permi-x list
expect-ignored Bobby no
expect-ignored Bob no
type !x Al
expect 15 Owner:\t»»» User [ Al ] 
expect-ignored Al yes
type !unx al
expect 15 Owner:\t»»» User [ Al ] 
expect-ignored Al no
type !wxadd noob
expect-exact 5 Owner\t»»» Word [ noob ] added to word-x list
say Al noob
expect-none 2 caught by word-x
type !wxon
expect-exact 5 Owner\t»»» Word-x is now [ on ]
say Al you noob
expect-none 2 caught by word-x
say Al noob
expect-exact 15 Owner\t»»» User [ Al ] caught by word-x for saying ( noob )
expect-ignored Al yes
say Bob hello
expect 5 Bob:\thello
# The owner on the permi-x list: the "!px" line itself is caught (the
# catch comes after the command), but his own entry is never taken, so the
# catch cannot ignore him and his next lines are not caught for a while;
# our own replies coming back through the room never set off another catch.
type !px Owner
expect-exact 15 Owner\t»»» User [ Owner ] added to permi-x
expect 15 Owner:\t»»» User [ Owner ] 
type hello all
expect-none 4 Owner:\t»»» User [ Owner ] 
# Lines are handled in order: once this is answered, any late catch of the
# lines before it is in the transcript.
type !handle?
expect 15 Owner:\t»»» Current Handle : [
SCRIPT
start_sim "$RESULTS/guard.script"
start_vornic
wait_for_sim_output CHECK-PERMI 90
expect_file "$WINDOWS_DIR/permi.txt" 'Bobby\r\n'
finish_sim
expect_file "$WINDOWS_DIR/permi.txt" 'Owner\r\n'
expect_setting permi 2
expect_setting ignore 1
expect_setting word 1
# Bob, whose name is inside Bobby's, is never caught, ignored or walked.
only_caught "$USER_LISTS_DIR/logs" "$RESULTS/sim.out" Bobby Al Owner
# One word-x catch (only the exact line, only while on), and one permi-x
# catch of the owner's lines once listed: none for our own replies coming
# back, none for his lines while his catches are held.
catches() { awk -F'\t' -v pattern="$1" '$4 ~ pattern' "$RESULTS/transcript.tsv" | grep -vc "added to permi-x" || true; }
[[ $(catches 'caught by word-x') == 1 ]] || fail "$(catches 'caught by word-x') word-x catches, expected 1"
[[ $(catches '^»»» User \[ Owner \] ') == 1 ]] ||
  fail "$(catches '^»»» User \[ Owner \] ') catches of the owner, expected 1"

# The first ignore, message by message: count, entries read up to Bobby,
# select, double-click, tick the box, read it, close the member window.
awk -F'\t' '$2 ~ /^(roomlist:|checkbox:|member:)/ { print $2, $3, $4, $5 }' "$RESULTS/messages.tsv" |
  awk '{ print } $2 == "WM_CLOSE" { exit }' >"$RESULTS/first-ignore.txt"
diff -u - "$RESULTS/first-ignore.txt" <<'TABLE' || fail "the first ignore sent other messages"
roomlist:Lobby LB_GETCOUNT 0 0
roomlist:Lobby LB_GETITEMDATA 0 0
roomlist:Lobby LB_GETITEMDATA 1 0
roomlist:Lobby LB_SETCURSEL 1 0
roomlist:Lobby WM_LBUTTONDBLCLK 0 0
checkbox:Bobby WM_LBUTTONDOWN 0 0
checkbox:Bobby WM_LBUTTONUP 0 0
checkbox:Bobby BM_GETCHECK 0 0
member:Bobby WM_CLOSE 0 0
TABLE
echo "room guard: passed"
