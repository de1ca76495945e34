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
rm -rf "$USER_LISTS_DIR/logs"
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
# Once Vornic has read the line (it reads the room in front every 15 to
# 120 ms), the owner brings the Den forward.
wait 0.5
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
# Eight "!wxadd" typed key by key at a quick typist's pace (120 ms a key):
# every command reaches the room whole and is answered once, whole.
keys-interval 120
keys !wxadd k1\r!wxadd k2\r!wxadd k3\r!wxadd k4\r!wxadd k5\r!wxadd k6\r!wxadd k7\r!wxadd k8\r
expect-exact 20 Owner\t»»» Word [ k1 ] added to word-x list
expect-exact 20 Owner\t»»» Word [ k2 ] added to word-x list
expect-exact 20 Owner\t»»» Word [ k3 ] added to word-x list
expect-exact 20 Owner\t»»» Word [ k4 ] added to word-x list
expect-exact 20 Owner\t»»» Word [ k5 ] added to word-x list
expect-exact 20 Owner\t»»» Word [ k6 ] added to word-x list
expect-exact 20 Owner\t»»» Word [ k7 ] added to word-x list
expect-exact 20 Owner\t»»» Word [ k8 ] added to word-x list
# The same eight times faster, so that the owner's keys fall between
# Vornic's messages: an answer is never cut or mixed with his keys (checked
# below from the transcript).
keys-interval 15
keys !wxadd q1\r!wxadd q2\r!wxadd q3\r!wxadd q4\r!wxadd q5\r!wxadd q6\r!wxadd q7\r!wxadd q8\r
wait 3
print KEYS-DONE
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

# The keyed commands at a quick typist's pace: each typed line whole, each
# word stored.
for k in 1 2 3 4 5 6 7 8; do
  [[ $(owner_rows | awk -F'\t' -v line="!wxadd k$k" '$2 == line' | wc -l) == 1 ]] ||
    fail "'!wxadd k$k' did not reach the room whole once: $(owner_rows | grep -F 'wxadd')"
done
words=$(tr -d '\r' <"$WINDOWS_DIR/word.txt" | grep -c '^k[1-8]$' || true)
[[ $words == 8 ]] || fail "$words of the 8 keyed words stored: $(od -c "$WINDOWS_DIR/word.txt" | head)"
# And eight times faster: every answer in the room follows the command it
# answers, once, its notice whole; only words whose command reached the room
# are stored. A key pressed in the moment between Vornic's look at the box
# and its notice can be lost, and one pressed between the notice's read-back
# and its Enter goes out in front of it (docs/BEHAVIOUR.md): such an answer
# is the owner's keys and then the whole notice.
owner_rows | awk -F'\t' '
  $2 ~ /q[1-8]/ { print $2 }' >"$RESULTS/quick.txt"
python3 - "$RESULTS/quick.txt" "$WINDOWS_DIR/word.txt" <<'PY' || fail "quick keys: $(cat "$RESULTS/quick.txt")"
import re, sys
lines = [l.rstrip("\n") for l in open(sys.argv[1], encoding="utf-8")]
commands = [l[len("!wxadd "):] for l in lines if re.fullmatch(r"!wxadd q[1-8]", l)]
answers = [l for l in lines if "»»» " in l]
expected = [f"»»» Word [ {w} ] added to word-x list" for w in commands]
stored = {w for w in open(sys.argv[2], encoding="latin-1").read().splitlines() if w.startswith("q")}
def keys_then_notice(answer, notice):
    return answer.endswith(notice) and set(answer[: -len(notice)]) <= set("!wxadd q12345678")
whole = len(answers) == len(expected) and all(map(keys_then_notice, answers, expected))
ok = whole and stored == set(commands) and len(commands) >= 1
with_keys = sum(1 for a in answers if not a.startswith("»»» "))
print(f"quick keys: {len(commands)} of 8 commands reached the room, {len(answers)} answers, "
      f"{with_keys} with owner keys in front")
sys.exit(0 if ok else 1)
PY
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
only_caught "$USER_LISTS_DIR/logs" "$RESULTS/sim.out" Alice Al Slowpoke Bobby Spammer
echo "one line at a time: passed"
