#!/usr/bin/env bash
# Who may command and whom a line names, tried as a hostile member would: a
# room captioned "Welcome, Eve!", a second window that claims to be the
# welcome window, a member whose name is inside the owner's, every command
# with a blank argument, and a client that cuts what is typed at its limit.
source "$(dirname "$0")/lib.sh"

# --- Welcome windows that are no welcome window, or that disagree.
reset_vornic_state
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
stop_program VORNIC_PID

# --- A member whose name is inside the owner's, and a longer name last in
# the room list: the line names and ignores only who said it.
reset_vornic_state
printf 'Kay\r\n' >"$WINDOWS_DIR/permi.txt"
printf 'spam\r\n' >"$WINDOWS_DIR/word.txt"
cat >"$RESULTS/kay.script" <<'SCRIPT'
join Zed Zulu
join Kay
join Kayla
expect 30 Loads : [
type !wxon
expect-exact 10 Kay Owner\t»»» Word-x is now [ on ]
say Kay spam
expect 15 Kay Owner:\t»»» User [ Kay ] 
expect-exact 15 Kay Owner\t»»» User [ Kay ] caught by word-x for saying ( spam )
expect-none 2 Kayla
expect-ignored Kayla no
SCRIPT
start_sim "$RESULTS/kay.script" --owner "Kay Owner"
start_vornic
finish_sim
stop_program VORNIC_PID

# --- A client that cuts typed text at 60 characters, the owner on
# permi-x: each of his lines is answered once, and our cut answers are known
# as ours when they come back.
reset_vornic_state
printf 'Owner\r\n' >"$WINDOWS_DIR/permi.txt"
cat >"$RESULTS/cut.script" <<'SCRIPT'
expect 30 Owner:\t»»»
wait 3
type hello
expect 10 Owner:\t»»» User [ Owner ]
type again
expect 10 Owner:\t»»» User [ Owner ]
expect-none 4 Owner:\t»»» User [ Owner ]
print CUT-DONE
SCRIPT
start_sim "$RESULTS/cut.script" --input-limit 60
start_vornic
finish_sim
answers=$(awk -F'\t' '$3 == "Owner" && $4 ~ /^»»» User \[ Owner \]/' "$RESULTS/transcript.tsv" | wc -l)
# Each owner line is answered once: the two typed lines, and neither the
# start's notices nor any answer's echo.
[[ $answers == 2 ]] || fail "$answers answers to the owner's lines, expected 2"
echo "who commands: passed"
