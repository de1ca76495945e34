#!/usr/bin/env bash
# Who may command and whom a line names, tried as a hostile member would: a
# room captioned "Welcome, Eve!", a second window that claims to be the
# welcome window, a member whose name is inside the owner's, every command
# with a blank argument, and a client that cuts what is typed at its limit.
source "$(dirname "$0")/lib.sh"

# --- Welcome windows that are no welcome window, or that disagree.
reset_vornic_state
rm -rf "$USER_LISTS_DIR/logs"
cat >"$RESULTS/welcome.script" <<'SCRIPT'
join Eve
join Bobby
expect 30 Loads : [
# A room Eve named and invited the owner to; she talks there.
room Welcome, Eve!
join Eve
say Eve !wxadd hello
say Eve !px bob
expect-none 3 Owner:\t»»»
expect-ignored Bobby no
# The owner's own command in that room still runs.
type !handle?
expect-exact 10 Owner\t»»» Current Handle : [ new user ]
# Any other window that claims to be the welcome window and names someone
# else: nobody is the owner until it is gone.
window Welcome, Eve! - News
say Eve !wxadd bye
type !wxadd refused
expect-none 3 Owner:\t»»» Word
print DISPUTED
wait 3
close-window Welcome, Eve! - News
type !wxadd accepted
expect-exact 10 Owner\t»»» Word [ accepted ] added to word-x list
# A blank argument changes nothing.
type !px 
type !unpx  
type !x 
type !unx 
type !wxadd 
type !wxrem 
expect-none 3 Owner:\t»»»
type !handle?
expect-exact 10 Owner\t»»» Current Handle : [ new user ]
SCRIPT
start_sim "$RESULTS/welcome.script"
start_vornic
wait_for_sim_output DISPUTED 60
screenshot disputed-owner
finish_sim
expect_file "$WINDOWS_DIR/word.txt" 'accepted\r\n'
[[ ! -e $WINDOWS_DIR/permi.txt ]] || fail "permi.txt was written: $(od -c "$WINDOWS_DIR/permi.txt")"
expect_setting word 1
[[ -z $(get_setting permi) || $(get_setting permi) == 0 ]] || fail "permi counted $(get_setting permi)"
[[ -z $(get_setting ignore) || $(get_setting ignore) == 0 ]] || fail "ignore counted $(get_setting ignore)"
only_caught "$USER_LISTS_DIR/logs" "$RESULTS/sim.out"  # nobody, while the owner is in dispute
stop_program VORNIC_PID

# --- A member whose name is inside the owner's, and a longer name holding
# his listed before him: the line names and ignores only who said it, and
# once he is ignored the word-x catch of the same line does not act again.
reset_vornic_state
rm -rf "$USER_LISTS_DIR/logs"
printf 'Kay\r\n' >"$WINDOWS_DIR/permi.txt"
printf 'spam\r\n' >"$WINDOWS_DIR/word.txt"
cat >"$RESULTS/kay.script" <<'SCRIPT'
join Zed Zulu
join Kayla
join Kay
expect 30 Loads : [
type !wxon
expect-exact 10 Kay Owner\t»»» Word-x is now [ on ]
say Kay spam
expect 15 Kay Owner:\t»»» User [ Kay ] 
expect-ignored Kay yes
expect-none 2 caught by word-x
expect-none 1 Kayla
expect-ignored Kayla no
SCRIPT
start_sim "$RESULTS/kay.script" --owner "Kay Owner"
start_vornic
finish_sim
only_caught "$USER_LISTS_DIR/logs" "$RESULTS/sim.out" Kay
stop_program VORNIC_PID

# --- A client that cuts typed text at 60 characters, the owner on
# permi-x: his line is answered once, and our cut answer is known as ours
# when it comes back. (His own entry is never taken, so his catches are
# held after the first: an answer's echo taken for his line would leave a
# "catch-held" line in the log.)
reset_vornic_state
rm -rf "$USER_LISTS_DIR/logs"
printf 'Owner\r\n' >"$WINDOWS_DIR/permi.txt"
cat >"$RESULTS/cut.script" <<'SCRIPT'
expect 30 Owner:\t»»»
wait 3
type hello
expect 10 Owner:\t»»» User [ Owner ]
expect-none 4 Owner:\t»»» User [ Owner ]
print CUT-DONE
SCRIPT
start_sim "$RESULTS/cut.script" --input-limit 60
start_vornic
finish_sim
answers=$(awk -F'\t' '$3 == "Owner" && $4 ~ /^»»» User \[ Owner \]/' "$RESULTS/transcript.tsv" | wc -l)
# The typed line is answered once: neither the start's notices nor the
# answer's echo set off a catch.
[[ $answers == 1 ]] || fail "$answers answers to the owner's lines, expected 1"
cat "$USER_LISTS_DIR"/logs/*.log | cut -f3-5 | tr -d '\r' >"$RESULTS/log.txt"
[[ $(grep -c $'^permi-catch\tOwner\t' "$RESULTS/log.txt") == 1 ]] &&
  ! grep -q $'^catch-held\t' "$RESULTS/log.txt" || fail "the log: $(cat "$RESULTS/log.txt")"
only_caught "$USER_LISTS_DIR/logs" "$RESULTS/sim.out" Owner
echo "who commands: passed"
