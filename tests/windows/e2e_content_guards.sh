#!/usr/bin/env bash
# The guards that judge a line by what it holds, each played once through
# the simulator: a member posting a disguised web address is ignored for
# posting links while a link to a place the owner allowed is not, and the
# room is never told the link; a shouted line is caught while "USA" and
# "LOL" in a calm one are not; a line naming five members seen in the room
# is caught. The settings and the allowed place are kept; the log counts
# each catch as its guard's, each action a case numbered from 1 (the
# allowed place #1).
source "$(dirname "$0")/lib.sh"
reset_vornic_state
"$WINE" reg delete 'HKCU\Software\Vornic\Guard' /f >/dev/null 2>&1 || true
LOG_DIR=$USER_LISTS_DIR/logs
rm -rf "$LOG_DIR"

start_sim_from_pipe --history 60
sim "join Linker" "join Friend" "join Shouter" "join Calm" "join Raider" \
  "join Amy" "join Bea" "join Cal" "join Dee" "join Eve"
start_vornic
sim "expect 30 Loads : ["

# Links.
owner_line '!links on' "Link guard is now [ on ]: ignored for [ 10 ] min"
owner_line '!linkallow example.org' "Link place added to the allowed places"
# Each line in a read of its own (a tenth of a second apart): a line read
# after another member's may be his text, and catches nobody.
sim "say Friend the faq is at www.example.org/faq" "wait 0.1" \
  "say Linker free gold at goldzz dot com" "wait 0.1"
sim "expect-exact 15 Owner\t»»» User [ Linker ] ignored for posting links ( a web address ) #2" \
  "expect-ignored Linker yes" "expect-ignored Friend no"

# Capitals.
owner_line '!caps on' "Capitals guard is now [ on ]"
sim "say Calm I love the USA LOL" "wait 0.1" "say Shouter WHERE IS EVERYBODY TONIGHT" "wait 0.1"
sim "expect-exact 15 Owner\t»»» User [ Shouter ] ignored for shouting ( 100% capitals in 23 letters ) #3" \
  "expect-ignored Shouter yes" "expect-ignored Calm no"

# Mass mentions: five members seen speaking, then a line naming them all.
owner_line '!mentions on' "Mention guard is now [ on ]"
# Each in a read of his own (a name is learnt only from a line of its own),
# with room to spare on a loaded machine.
for name in Amy Bea Cal Dee Eve; do sim "say $name hi all" "wait 0.3"; done
sim "say Raider amy BEA cal dee eve come to my room" "wait 0.1"
sim "expect-exact 15 Owner\t»»» User [ Raider ] ignored for naming many members ( 5 members named ) #4" \
  "expect-ignored Raider yes" "expect-ignored Amy no" "print CAUGHT"
wait_for_sim_output CAUGHT 60
expect_file "$USER_LISTS_DIR/link-allow.txt" 'example.org\r\n'
exec 3>&-
finish_sim

# No notice spread the advert.
if grep -F '»»» ' "$RESULTS/transcript.tsv" | grep -qiE 'goldzz|example'; then
  fail "a notice named a link: $(grep -F '»»» ' "$RESULTS/transcript.tsv")"
fi
cat "$LOG_DIR"/*.log | cut -f3- | tr -d '\r' >"$RESULTS/log.txt"
for line in $'link-catch\tLinker\ta web address, until ' \
  $'caps-catch\tShouter\t100% capitals in 23 letters, until ' \
  $'mention-catch\tRaider\t5 members named, until ' $'list-add\t\tlink-allow example.org'; do
  grep -qF -- "$line" "$RESULTS/log.txt" || fail "the log lacks '$line': $(cat "$RESULTS/log.txt")"
done
for key in links caps mentions; do
  [[ $(reg_value 'HKCU\Software\Vornic\Guard' $key) == on ]] || fail "the $key guard's setting was not kept"
done
echo "content guards: passed"
