#!/usr/bin/env bash
# A line break in a member's text, under Wine, with the room simulator
# showing it both ways a client might: kept inside her line, and turned
# into a line end. Eve's lines that hold a CR and the owner's name before a
# command ("!wxadd", "!x", "!px", "!prmsg", "!pr", "!handle") run nothing
# and store nothing either way; the owner's own commands, typed at 30 and
# 250 ms a key and pasted, all run. Kept inside her line, Eve's text gets
# nobody else caught or counted, and each such line counts once, as hers.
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
expect-exact 15 Owner\\t»»» User [ Eve ] ignored for flooding ( 3 lines in 10 s )
expect-ignored Ann no
SCRIPT
  } >"$RESULTS/$mode.script"
  start_sim "$RESULTS/$mode.script"
  start_vornic
  finish_sim
  stop_program VORNIC_PID
  cp "$RESULTS/transcript.tsv" "$RESULTS/transcript-$mode.tsv"
  expect_file "$WINDOWS_DIR/word.txt" 'noob\r\nk30\r\nk250\r\npasted\r\n'
  [[ ! -e $WINDOWS_DIR/permi.txt ]] || fail "$mode: permi.txt was written: $(od -c "$WINDOWS_DIR/permi.txt")"
  [[ $(get_setting private) == "has arrived in" ]] || fail "$mode: the private-room message is '$(get_setting private)'"
  [[ $(get_setting handle) != Marlock ]] || fail "$mode: the handle was taken"
  ! grep -q 'keyword' "$RESULTS/messages.tsv" || fail "$mode: a keyword was typed: $(grep keyword "$RESULTS/messages.tsv")"
  cat "$LOG_DIR"/*.log | cut -f3- | tr -d '\r' >"$RESULTS/log-$mode.txt"
  # The log: the owner's four commands (and the flood guard's); shown as a
  # line end, each of Eve's six lines is a command under the owner's name
  # that he never typed.
  local commands unseen
  commands=$(grep -c $'^command\tOwner\t' "$RESULTS/log-$mode.txt" || true)
  unseen=$(grep -c $'^command-unseen\tOwner\t' "$RESULTS/log-$mode.txt" || true)
  [[ $commands == $([[ $mode == keep ]] && echo 5 || echo 4) ]] || fail "$mode: $commands commands run: $(cat "$RESULTS/log-$mode.txt")"
  [[ $unseen == $([[ $mode == keep ]] && echo 0 || echo 6) ]] || fail "$mode: $unseen unseen commands: $(cat "$RESULTS/log-$mode.txt")"
}

run_mode keep
run_mode split
echo "line breaks: passed"
