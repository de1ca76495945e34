#!/usr/bin/env bash
# The owner's commands typed into the simulator's chat room, and the same
# lines from a member doing nothing.
source "$(dirname "$0")/lib.sh"
reset_vornic_state
cat >"$RESULTS/commands.script" <<'SCRIPT'
join Bobby
expect 30 Loads : [
say Bobby !handle?
say Bobby !wxadd evil
say Bobby !prmsg hacked
expect-none 2 Owner:\t»»»
type !handle?
expect-exact 5 Owner\t»»» Current Handle : [ new user ]
type !prmsg is here in
expect-exact 5 Owner\t»»» Private Room message altered to [ is here in ]
type !wxadd noob
expect-exact 5 Owner\t»»» Word [ noob ] added to word-x list
type !wxadd  spaced
expect-exact 5 Owner\t»»» Word [  spaced ] added to word-x list
type !wxon
expect-exact 5 Owner\t»»» Word-x is now [ on ]
type !WXON
expect-exact 5 Owner\t»»» Word-x is already [ on ]
type !wxoff
expect-exact 5 Owner\t»»» Word-x is now [ off ]
print CHECK-WORDS
type !pr lounge
expect-exact 10 Owner\t»»» [ new user ] is here in ( lounge )
expect-window lounge yes
expect-keyword aol://2719:2-2-lounge
type !wxrem OO
expect-exact 5 Owner\t»»» Word [ OO ] removed from word-x list
expect-none 1 removed from word-x list
type !handle Marlock
expect-exact 10 Owner\t»»» Handle was not changed, password was incorrect
type !handle marlock
expect-none 2 Handle
# Lines are handled in order: once this is answered, any late answer to
# the lines before it would be in the transcript.
type !wxon
expect-exact 10 Owner\t»»» Word-x is now [ on ]
SCRIPT
start_sim "$RESULTS/commands.script"
start_vornic
wait_for_sim_output CHECK-WORDS 60
# Two words, each a line ended by CR LF; the one that begins with a blank is
# quoted, so that the blank comes back at the next start.
expect_file "$WINDOWS_DIR/word.txt" 'noob\r\n" spaced"\r\n'
finish_sim
expect_setting private "is here in"
expect_setting word 2
expect_setting handle "new user"
expect_file "$WINDOWS_DIR/word.txt" '" spaced"\r\n'
# Nothing answered the member's lines or answered a command twice.
for expected in 'Current Handle : [ new user ]=1' 'hacked=1' 'evil=1' 'removed from word-x list=1' \
  'Handle was not changed=1'; do
  [[ $(transcript_count "${expected%=*}") == "${expected##*=}" ]] ||
    fail "'${expected%=*}' is in the transcript $(transcript_count "${expected%=*}") times, expected ${expected##*=}"
done

# The keyword box got exactly: the address, a space, a carriage return.
awk -F'\t' '$2 == "keyword" { print $3, $4, $5, $6 }' "$RESULTS/messages.tsv" >"$RESULTS/keyword.txt"
diff -u <(printf '%s\n' "WM_SETTEXT 0 ptr aol://2719:2-2-lounge" "WM_CHAR 32 0 " "WM_CHAR 13 0 ") \
  "$RESULTS/keyword.txt" || fail "keyword box messages differ"
echo "owner commands: passed"
