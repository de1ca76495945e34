#!/usr/bin/env bash
# One line at a time, as the room sees it: a command typed while a large
# word list loads, two members caught one during the other's wait, quick
# commands answered in order, a line handled in its own room after another
# came to the front, a burst taunted once, the owner's half-typed line kept,
# and the owner answered soon behind a flood from a member whose window
# never opens.
source "$(dirname "$0")/lib.sh"

# Owner lines of the transcript (room, text), in order.
owner_rows() { awk -F'\t' '$3 == "Owner" { print $2 "\t" $4 }' "$RESULTS/transcript.tsv"; }

# --- A start with a 30 MB word list, "!px" typed while it loads.
reset_vornic_state
printf 'Bobby\r\nCarl99\r\n' >"$WINDOWS_DIR/permi.txt"
python3 - "$WINDOWS_DIR/word.txt" <<'PY'
import sys
with open(sys.argv[1], "wb") as out:
    out.write(b"".join(b"badword%07d\r\n" % i for i in range(2_000_000)))
PY
cat >"$RESULTS/load.script" <<'SCRIPT'
join Zed
# Vornic has marked the room read: it is starting, and loads its lists now.
await 60 transcript:Lobby WM_GETTEXT
type !px Zed
expect 120 Owner:\t»»» Vornic 1.0
expect 120 Owner:\t»»» User : [
expect-exact 60 Owner\t»»» User [ Zed ] added to permi-x
expect-ignored Zed yes
SCRIPT
start_sim "$RESULTS/load.script"
start_vornic
finish_sim
expect_file "$WINDOWS_DIR/permi.txt" 'Bobby\r\nCarl99\r\nZed\r\n'
# The command was typed before the start was announced, so while the lists
# loaded, and was answered after it.
owner_rows | awk -F'\t' '$2 == "!px Zed" { typed = NR } /Vornic 1.0/ { banner = NR }
  END { exit !(typed && banner && typed < banner) }' ||
  fail "'!px Zed' was not typed during the start: $(owner_rows)"
stop_program VORNIC_PID

# --- One session for the rest.
reset_vornic_state
printf 'Alice\r\nAl\r\nBobby\r\nSpammer\r\n' >"$WINDOWS_DIR/permi.txt"
cat >"$RESULTS/turns.script" <<'SCRIPT'
join Al
join Alice
join Bobby
join Slowpoke
join Spammer
expect 30 Loads : [
# Alice, then Al while her ignore waits for her window: each ignored, no
# member window left open.
member-window-delay 1500
say Alice hi
wait 0.5
say Al me too
expect 20 Owner:\t»»» User [ Alice ] 
expect 20 Owner:\t»»» User [ Al ] 
wait 0.5
expect-ignored Alice yes
expect-ignored Al yes
expect-window Al no
member-window-delay 50
# Seven quick commands, the first of them waiting on a slow window:
# answered in the order typed.
member-window-delay 1500
type !x slow
type !handle?
type !wxadd w1
type !wxon
type !prmsg hi there
type !wxadd w2
type !wxoff
expect 20 Owner:\t»»» User [ Slowpoke ] 
expect-exact 10 Owner\t»»» Current Handle : [ new user ]
expect-exact 10 Owner\t»»» Word [ w1 ] added to word-x list
expect-exact 10 Owner\t»»» Word-x is now [ on ]
expect-exact 10 Owner\t»»» Private Room message altered to [ hi there ]
expect-exact 10 Owner\t»»» Word [ w2 ] added to word-x list
expect-exact 10 Owner\t»»» Word-x is now [ off ]
# A line waits while another room comes to the front: it is handled in
# its own room, and the other room sees nothing.
member-window-delay 3000
type !unx slow
say Bobby hello
room Den
expect 20 Owner:\t»»» User [ Slowpoke ] 
expect 20 Owner:\t»»» User [ Bobby ] 
expect-ignored Bobby yes
room Lobby
member-window-delay 50
# A burst of 30 lines from a listed member: one taunt, one ignore.
ignore Bobby off
burst 30 Bobby
expect 20 Owner:\t»»» User [ Bobby ] 
expect-none 3 Owner:\t»»» User [ Bobby ] 
expect-ignored Bobby yes
print BURST-DONE
# The owner's half-typed line survives a taunt posted meanwhile.
ignore Bobby off
keys hello every
say Bobby hi again
expect 20 Owner:\t»»» User [ Bobby ] 
wait 0.5
expect-input hello every
keys one\r
expect-exact 10 Owner\thello everyone
# A flood of 100 lines from a listed member whose window never opens: the
# owner's command behind it is answered within seconds.
fault member-window-never Spammer
burst 100 Spammer
type !handle?
print FLOOD-TYPED
expect 60 Owner:\t»»» Current Handle : [ new user ]
print FLOOD-ANSWERED
SCRIPT
start_sim "$RESULTS/turns.script"
start_vornic
finish_sim

# Den saw no notice; every notice of the session went to the Lobby.
[[ $(owner_rows | awk -F'\t' '$1 == "Den"' | wc -l) == 0 ]] || fail "a notice went to the Den: $(owner_rows)"
# The burst: one taunt between its start and the owner's next typing.
taunts=$(awk -F'\t' '$3 == "Owner" && $4 ~ /^»»» User \[ Bobby \] / { n++ } END { print n + 0 }' \
  "$RESULTS/transcript.tsv")
[[ $taunts == 3 ]] || fail "Bobby was taunted $taunts times, expected 3 (his line, his burst, his line again)"
# The owner's answer behind the flood, in seconds of the simulator's clock.
typed=$(grep -F 'FLOOD-TYPED' "$RESULTS/sim.out" | head -n 1 | sed 's/^\[\([0-9:.]*\)\].*/\1/')
answered=$(grep -F 'Current Handle : [ new user ]' "$RESULTS/sim.out" | tail -n 1 | sed 's/^\[\([0-9:.]*\)\].*/\1/')
echo "owner's command behind 100 flood lines: typed $typed, answered $answered"
echo "one line at a time: passed"
