#!/usr/bin/env bash
# The moderation log of one session next to its transcript: every owner
# command, catch, ignore and list change in order, with the room it happened
# in and a tab in a word written escaped; old daily logs removed at start and
# every other file left; then a file standing where the logs folder must be,
# and the guard answering, catching and exiting as before.
source "$(dirname "$0")/lib.sh"
LOG_DIR=$USER_LISTS_DIR/logs

# A real click on the bar's Exit label (at 128,8 of 144x15), the bar raised
# first.
click_exit() {
  raise_vornic_bar
  exit_by_bar
}

# Whatever the outcome, no log of this test is left for the next one.
trap 'cleanup; rm -rf "$LOG_DIR"' EXIT

reset_vornic_state
rm -rf "$LOG_DIR" && mkdir -p "$LOG_DIR"
old=$(date -d '-40 days' +%F).log recent=$(date -d '-5 days' +%F).log
for name in "$old" "$recent" notes.log 2000-01-01.log.bak; do
  printf 'kept from before\r\n' >"$LOG_DIR/$name"
done

cat >"$RESULTS/session.script" <<'SCRIPT'
join Bobby
join Al
expect 30 Loads : [
type !px bob
expect-exact 15 Owner\t»»» User [ Bobby ] added to permi-x
ignore Bobby off
say Bobby back again
expect 15 Owner:\t»»» User [ Bobby ] 
expect-ignored Bobby yes
type !unpx bob
expect-exact 15 Owner\t»»» User [ Bobby ] removed from permi-x list
type !x zed
expect 15 Owner:\t»»» User [ zed ] 
type !x Al
expect 15 Owner:\t»»» User [ Al ] 
type !unx al
expect 15 Owner:\t»»» User [ Al ] 
expect-ignored Al no
type !wxadd noob
expect-exact 5 Owner\t»»» Word [ noob ] added to word-x list
type !wxon
expect-exact 5 Owner\t»»» Word-x is now [ on ]
say Al noob
expect-exact 15 Owner\t»»» User [ Al ] caught by word-x for saying ( noob )
type !wxadd tab\there
expect 5 Owner:\t»»» Word [ tab
type !wxrem NOOB
expect-exact 5 Owner\t»»» Word [ NOOB ] removed from word-x list
type !handle Marlock
expect-exact 10 Owner\t»»» Handle was not changed, password was incorrect
type !pr lounge
expect-exact 10 Owner\t»»» [ new user ] has arrived in ( lounge )
type !handle?
expect-exact 5 Owner\t»»» Current Handle : [ new user ]
print CLICK-EXIT
expect 60 Owner:\t»»» Unloaded
SCRIPT
# The rooms stay open until vornic.exe has ended: the exit is logged after
# the last notice, naming the front room, and a simulator that ended on
# seeing that notice would be closing its rooms (the front one first) as
# the exit line is written.
session_start=$(date '+%F %T')
start_sim_from_pipe --history 20
cat "$RESULTS/session.script" >&3
start_vornic
wait_for_sim_output CLICK-EXIT 120
click_exit
exec 3>&-
finish_sim
session_end=$(date '+%F %T')

# The session's lines, from the day it started to the day it ended.
: >"$RESULTS/session.log"
for day in $(printf '%s\n' "${session_start%% *}" "${session_end%% *}" | uniq); do
  [[ -f $LOG_DIR/$day.log ]] && cat "$LOG_DIR/$day.log" >>"$RESULTS/session.log"
done
[[ -s $RESULTS/session.log ]] || fail "no log was written in $LOG_DIR: $(ls -la "$LOG_DIR")"
only_caught "$LOG_DIR" "$RESULTS/sim.out" Bobby Al

# Every line: five fields (and a case number), ended by CR LF, the time
# within the session.
awk -F'\t' -v from="$session_start" -v to="$session_end" '
  !/\r$/ { print "line " NR " does not end in CR LF"; bad = 1 }
  { sub(/\r$/, "") }
  # A sixth field only for a case number.
  NF != 5 && !(NF == 6 && $6 ~ /^#[1-9][0-9]*$/) { print "line " NR " has " NF " fields"; bad = 1 }
  $1 !~ /^[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]$/ ||
    $1 < from || $1 > to || $1 < last { print "line " NR " has the time " $1; bad = 1 }
  { last = $1 }
  END { exit bad }' "$RESULTS/session.log" || fail "malformed lines in the log above"

# Room, event, name, detail and case of every line, in order: each action
# on a member one case, numbered from 1 in a fresh setup.
cut -f2-6 "$RESULTS/session.log" | tr -d '\r' >"$RESULTS/session-events.txt"
diff -u - "$RESULTS/session-events.txt" <<'TABLE' || fail "the log differs from the session"
Lobby	start		1.0
Lobby	command	Owner	!px bob
Lobby	ignore	Bobby	Bobby	#1
Lobby	list-add	Bobby	permi Bobby	#1
Lobby	permi-catch	Bobby	Bobby	#2
Lobby	ignore	Bobby	Bobby	#2
Lobby	command	Owner	!unpx bob
Lobby	unignore	Bobby	Bobby	#3
Lobby	list-remove	Bobby	permi Bobby	#3
Lobby	command	Owner	!x zed
Lobby	ignore-failed		zed: no entry taken	#4
Lobby	command	Owner	!x Al
Lobby	ignore	Al	Al	#5
Lobby	command	Owner	!unx al
Lobby	unignore	Al	Al	#6
Lobby	command	Owner	!wxadd noob
Lobby	list-add		word noob	#7
Lobby	command	Owner	!wxon
Lobby	word-catch	Al	noob	#8
Lobby	ignore	Al	Al	#8
Lobby	command	Owner	!wxadd tab\there
Lobby	list-add		word tab\there	#9
Lobby	command	Owner	!wxrem NOOB
Lobby	list-remove		word noob	#10
Lobby	command	Owner	!handle Marlock
Lobby	command	Owner	!pr lounge
lounge	command	Owner	!handle?
lounge	exit		
TABLE

# Next to the transcript: the owner's "!" lines, room and text (a tab in it
# written as the log writes it), are the log's commands, in order.
awk -F'\t' '$3 == "Owner" { text = $0; sub(/^[^\t]*\t[^\t]*\t[^\t]*\t/, "", text)
  if (substr(text, 1, 1) == "!") { gsub(/\t/, "\\t", text); print $2 "\t" text } }' \
  "$RESULTS/transcript.tsv" >"$RESULTS/transcript-commands.txt"
awk -F'\t' '$2 == "command" { print $1 "\t" $4 }' "$RESULTS/session-events.txt" >"$RESULTS/log-commands.txt"
diff -u "$RESULTS/transcript-commands.txt" "$RESULTS/log-commands.txt" ||
  fail "the log's commands differ from the owner's lines in the transcript"
[[ $(wc -l <"$RESULTS/log-commands.txt") == 12 ]] || fail "expected 12 commands in the log"

# At start the log older than 30 days went; every other file stayed as it was.
[[ ! -e $LOG_DIR/$old ]] || fail "$old was not removed at start"
for name in "$recent" notes.log 2000-01-01.log.bak; do
  file_holds "$LOG_DIR/$name" 'kept from before\r\n' || fail "$name was changed or removed"
done

# A file where the logs folder must be: nothing can be logged, and the guard
# answers, catches and exits as before.
rm -rf "$LOG_DIR"
printf 'not a folder\r\n' >"$LOG_DIR"
cat >"$RESULTS/unwritable.script" <<'SCRIPT'
join Al
expect 30 Loads : [
type !wxadd spam
expect-exact 5 Owner\t»»» Word [ spam ] added to word-x list
type !wxon
expect-exact 5 Owner\t»»» Word-x is now [ on ]
say Al spam
expect-exact 15 Owner\t»»» User [ Al ] caught by word-x for saying ( spam )
expect-ignored Al yes
type !x Al
expect 15 Owner:\t»»» User [ Al ] 
type !handle?
expect-exact 5 Owner\t»»» Current Handle : [ new user ]
print CLICK-EXIT
expect 60 Owner:\t»»» Unloaded
SCRIPT
start_sim "$RESULTS/unwritable.script"
start_vornic
wait_for_sim_output CLICK-EXIT 60
click_exit
finish_sim
[[ -f $LOG_DIR ]] && file_holds "$LOG_DIR" 'not a folder\r\n' ||
  fail "the file standing where the logs folder must be was changed"
expect_setting word 3
expect_setting ignore 3
echo "moderation log: passed"
