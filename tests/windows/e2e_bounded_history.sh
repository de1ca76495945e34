#!/usr/bin/env bash
# The real scanner against a room that keeps only its last six lines, as a
# real client does: an equally long line replacing the oldest, several lines
# pushed out by one burst, and a line identical to the one it pushes out.
# Every command must be answered exactly once.
source "$(dirname "$0")/lib.sh"
reset_vornic_state
rm -rf "$USER_LISTS_DIR/logs"
# "Owner:<TAB>!handle?" and "Bobby:<TAB>abcdefgh" are both 15 characters.
cat >"$RESULTS/history.script" <<'SCRIPT'
join Bobby
expect 30 Loads : [
say Bobby abcdefgh
say Bobby abcdefgh
say Bobby abcdefgh
say Bobby abcdefgh
say Bobby abcdefgh
say Bobby abcdefgh
wait 0.5
print FULL-OF-EQUAL-LINES
type !handle?
expect-exact 10 Owner\t»»» Current Handle : [ new user ]
# Four lines at once push out four of six.
say Bobby one
say Bobby two
say Bobby three
type !handle?
expect-exact 10 Owner\t»»» Current Handle : [ new user ]
# The owner's line at the top of the history is pushed out by the same line.
type !wxon
expect-exact 10 Owner\t»»» Word-x is now [ on ]
say Bobby four
say Bobby five
say Bobby six
say Bobby seven
type !wxon
expect-exact 10 Owner\t»»» Word-x is already [ on ]
# Anything handled twice would come before this answer.
type !wxoff
expect-exact 10 Owner\t»»» Word-x is now [ off ]
SCRIPT
start_sim "$RESULTS/history.script" --history 6
start_vornic
finish_sim
only_caught "$USER_LISTS_DIR/logs" "$RESULTS/sim.out"  # no list, no guard: nobody
[[ $(transcript_count 'Current Handle : [ new user ]') == 2 ]] ||
  fail "!handle? answered $(transcript_count 'Current Handle') times, expected 2"
[[ $(transcript_count 'Word-x is now [ on ]') == 1 && $(transcript_count 'Word-x is already [ on ]') == 1 ]] ||
  fail "!wxon answers: $(grep -F 'Word-x' "$RESULTS/transcript.tsv")"
[[ $(transcript_count 'Word-x is now [ off ]') == 1 ]] || fail "!wxoff answered more than once"

# A long history read for the first time: 300 of the owner's "!handle?"
# lines, each with its break 16 characters, so the first read into a
# 4,096-character buffer is cut between a CR and its LF. Read as the whole
# transcript, none of them is new; a cut first read would hand 45 of them
# to the handler again and answer each.
stop_program VORNIC_PID
reset_vornic_state
rm -rf "$USER_LISTS_DIR/logs"
{
  for _ in $(seq 300); do echo 'say Kayo !handle?'; done
  echo 'print FILLED'
  echo 'expect 30 Loads : ['
  echo 'type !wxon'
  echo 'expect-exact 10 Kayo	»»» Word-x is now [ on ]'
} >"$RESULTS/long.script"
start_sim "$RESULTS/long.script" --owner Kayo --history 300
wait_for_sim_output FILLED 60
start_vornic
finish_sim
[[ $(transcript_count 'Current Handle') == 0 ]] || fail "old lines were handled again: $(transcript_count 'Current Handle') answers"
echo "bounded history: passed"
