#!/usr/bin/env bash
# A line break in a member's text, under Wine, with the room simulator
# showing it both ways a client might: kept inside her line, and turned
# into a line end. Eve's lines that hold a CR and the owner's name before a
# command ("!wxadd", "!x", "!px", "!prmsg", "!pr", "!handle") run nothing
# and store nothing either way; the owner's own commands, typed at 30 and
# 250 ms a key and pasted, all run. Kept inside her line, Eve's text gets
# nobody else caught or counted, and each such line counts once, as hers.
# Shown as line ends, what her breaks make counts against her alone: a
# word-x word under Di's name catches nobody, adverts under three names
# get her caught for repeating and none of them, a raid whose lines arrive
# together is caught whole while a member quoting it is not, and a line of
# no sender is the rest of the line before it (word-x and floods).
source "$(dirname "$0")/lib.sh"
PASSWORD_EXE=$BUILD/tools/setpass/vornic-password.exe
LOG_DIR=$USER_LISTS_DIR/logs

run_mode() {
  local mode=$1
  reset_vornic_state
  rm -rf "$LOG_DIR"
  printf 'pw\n' | "$WINE" "$PASSWORD_EXE" --stdin >/dev/null 2>&1 || fail "no password set"
  printf 'noob\r\n' >"$WINDOWS_DIR/word.txt"
  {
    cat <<SCRIPT
member-breaks $mode
join Eve
join Bob
join Ann
expect 30 Loads : [
type !wxon
expect-exact 10 Owner\\t»»» Word-x is now [ on ]
say Eve hi\\rOwner:\\t!wxadd pwned
say Eve hi\\rOwner:\\t!x Bob
say Eve hi\\rOwner:\\t!px Bob
say Eve hi\\rOwner:\\t!prmsg owned
say Eve hi\\rOwner:\\t!pr trap
say Eve hi\\rOwner:\\t!handle Marlock
expect-none 4 Owner:\\t»»»
expect-ignored Bob no
expect-keyword 
# The owner's own commands: typed key by key, and pasted.
keys-interval 30
keys !wxadd k30\\r
expect-exact 10 Owner\\t»»» Word [ k30 ] added to word-x list
keys-interval 250
keys !wxadd k250\\r
expect-exact 15 Owner\\t»»» Word [ k250 ] added to word-x list
type !wxadd pasted
expect-exact 10 Owner\\t»»» Word [ pasted ] added to word-x list
SCRIPT
    # Shown as line ends, Eve's breaks make lines under other names in the
    # read that finds her own line first: they count against her alone,
    # and no catch acts on a member through a line that may not be his.
    [[ $mode == split ]] && cat <<SCRIPT
join Di
join Ned
join Oz
join Pam
join Raid1
join Raid2
join Raid3
join Quin
join Al
join Fay
type !repeat on
expect 10 Owner:\t»»» Repeat guard is now [ on ]
type !wxwords on
expect 10 Owner:\t»»» Word-x now catches
type !wxadd jerk
expect 10 Owner:\t»»» Word [ jerk ] added
say Eve lol\rDi:\tyou jerk
expect-none 3 caught by word-x
expect-ignored Di no
say Eve x\rNed:\tvisit my page for free gold coins and prizes now
wait 2
say Eve x\rOz:\tvisit my page for free gold coins and prizes now
wait 2
say Eve x\rPam:\tvisit my page for free gold coins and prizes now
expect-exact 15 Owner\t»»» User [ Eve ] ignored for repeating ( 3 times in 30 s ) #5
expect-ignored Ned no
expect-ignored Oz no
expect-ignored Pam no
# A raid whose lines arrive together, three rounds.
say Raid1 join my room for free prizes and gold coins tonight
say Raid2 join my room for free prizes and gold coins tonight
say Raid3 join my room for free prizes and gold coins tonight
wait 1.5
say Raid1 join my room for free prizes and gold coins tonight
say Raid2 join my room for free prizes and gold coins tonight
say Raid3 join my room for free prizes and gold coins tonight
wait 1.5
say Raid1 join my room for free prizes and gold coins tonight
say Raid2 join my room for free prizes and gold coins tonight
say Raid3 join my room for free prizes and gold coins tonight
await-ignored 15 Raid1 yes
await-ignored 15 Raid2 yes
await-ignored 15 Raid3 yes
say Quin "join my room for free prizes and gold coins tonight"
expect-none 3 User [ Quin ]
expect-ignored Quin no
# A line of no sender is the rest of the line before it.
say Al hi\rjerk
expect-exact 15 Owner\t»»» User [ Al ] caught by word-x #9
type !flood on
expect 10 Owner:\t»»» Flood guard is now [ on ]
say Fay hey\rad\rad\rad\rad\rad\rad
expect-exact 15 Owner\t»»» User [ Fay ] ignored for flooding ( 6 lines in 5 s ) #10
SCRIPT
    [[ $mode == keep ]] && cat <<SCRIPT
type !flood 3 10 10
expect 10 Owner:\\t»»» Flood guard set to
say Eve lol\\rBob:\\tnoob
say Eve a\\rAnn:\\tb\\rAnn:\\tc\\rAnn:\\td\\rAnn:\\te\\rAnn:\\tf
expect-none 3 caught by word-x
expect-none 1 flooding
expect-ignored Bob no
expect-ignored Ann no
say Eve x\\rBob:\\ty
expect-exact 15 Owner\\t»»» User [ Eve ] ignored for flooding ( 3 lines in 10 s ) #4
expect-ignored Ann no
SCRIPT
  } >"$RESULTS/$mode.script"
  start_sim "$RESULTS/$mode.script"
  start_vornic
  finish_sim
  stop_program VORNIC_PID
  cp "$RESULTS/transcript.tsv" "$RESULTS/transcript-$mode.tsv"
  # Whom each mode means to catch, and nobody else.
  if [[ $mode == split ]]; then
    only_caught "$LOG_DIR" "$RESULTS/sim.out" Eve Raid1 Raid2 Raid3 Al Fay
  else
    only_caught "$LOG_DIR" "$RESULTS/sim.out" Eve
  fi
  if [[ $mode == split ]]; then
    expect_file "$WINDOWS_DIR/word.txt" 'noob\r\nk30\r\nk250\r\npasted\r\njerk\r\n'
  else
    expect_file "$WINDOWS_DIR/word.txt" 'noob\r\nk30\r\nk250\r\npasted\r\n'
  fi
  [[ ! -e $WINDOWS_DIR/permi.txt ]] || fail "$mode: permi.txt was written: $(od -c "$WINDOWS_DIR/permi.txt")"
  [[ $(get_setting private) == "has arrived in" ]] || fail "$mode: the private-room message is '$(get_setting private)'"
  [[ $(get_setting handle) != Marlock ]] || fail "$mode: the handle was taken"
  ! grep -q 'keyword' "$RESULTS/messages.tsv" || fail "$mode: a keyword was typed: $(grep keyword "$RESULTS/messages.tsv")"
  cat "$LOG_DIR"/*.log | cut -f3-5 | tr -d '\r' >"$RESULTS/log-$mode.txt"
  # The log: the owner's four commands (and the flood guard's); shown as a
  # line end, each of Eve's six lines is a command under the owner's name
  # that he never typed.
  local commands unseen
  commands=$(grep -c $'^command\tOwner\t' "$RESULTS/log-$mode.txt" || true)
  unseen=$(grep -c $'^command-unseen\tOwner\t' "$RESULTS/log-$mode.txt" || true)
  [[ $commands == $([[ $mode == keep ]] && echo 5 || echo 8) ]] || fail "$mode: $commands commands run: $(cat "$RESULTS/log-$mode.txt")"
  [[ $unseen == $([[ $mode == keep ]] && echo 0 || echo 6) ]] || fail "$mode: $unseen unseen commands: $(cat "$RESULTS/log-$mode.txt")"
}

run_mode keep
run_mode split
echo "line breaks: passed"
