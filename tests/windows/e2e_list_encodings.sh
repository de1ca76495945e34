#!/usr/bin/env bash
# List files saved by Notepad as "Unicode" (UTF-16, low byte first, with its
# byte-order mark) and "Unicode big endian": their entries catch, a change
# is written back in the same encoding, mark included, also an entry the
# ANSI code page cannot hold, and a restart reads them again.
source "$(dirname "$0")/lib.sh"

# utf16 le|be TEXT: printf format of TEXT (UTF-8 here) in UTF-16 with its mark.
utf16() {
  local order=$1 text=$2
  python3 - "$order" "$text" <<'PY'
import sys
order, text = sys.argv[1], sys.argv[2]
data = ("\ufeff" + text).encode("utf-16-le" if order == "le" else "utf-16-be")
print("".join("\\x%02x" % b for b in data), end="")
PY
}

reset_vornic_state
# shellcheck disable=SC2059
printf "$(utf16 le $'noob\r\nJosé\r\nŁukasz\r\n')" >"$WINDOWS_DIR/word.txt"
# shellcheck disable=SC2059
printf "$(utf16 be $'Bob\r\n')" >"$WINDOWS_DIR/permi.txt"
start_sim_from_pipe
sim "join Bob" "join Al"
start_vornic
wait_for_sim_output "Loads : [ 1 ]" 40

# Loaded: both lists catch.
owner_line '!wxon' "Word-x is now [ on ]"
sim "say Al José"
wait_for_sim_output "caught by word-x for saying ( José )" 20
sim "say Bob hello"
wait_for_sim_output "User [ Bob ]" 20

# Changed: still UTF-16, in each file's own byte order; "Łukasz", which
# Windows-1252 lacks, is kept as it was.
owner_line '!wxadd Grüße' "Word [ Grüße ] added to word-x list"
expect_file "$WINDOWS_DIR/word.txt" "$(utf16 le $'noob\r\nJosé\r\nŁukasz\r\nGrüße\r\n')"
owner_line '!px Al' "User [ Al ] added to permi-x"
expect_file "$WINDOWS_DIR/permi.txt" "$(utf16 be $'Bob\r\nAl\r\n')"
[[ ! -e $USER_LISTS_DIR/word.txt && ! -e $USER_LISTS_DIR/permi.txt ]] ||
  fail "a user's copy was made while C:\\windows took the lists"

# Restart: the new entries are read back and catch.
raise_vornic_bar
exit_by_bar
start_vornic
wait_for_sim_output "Loads : [ 2 ]" 40
owner_line '!wxon' "Word-x is now [ on ]"
sim "join Carl" "say Carl Grüße"
wait_for_sim_output "caught by word-x for saying ( Grüße )" 20
seen=$(sim_count "User [ Al ]")
sim "ignore Al off" "say Al hi"
wait_for "the permi-x catch of Al" 20 sim_count_is "User [ Al ]" $((seen + 1))
expect_file "$WINDOWS_DIR/word.txt" "$(utf16 le $'noob\r\nJosé\r\nŁukasz\r\nGrüße\r\n')"
stop_program VORNIC_PID
exec 3>&-
finish_sim >/dev/null
reset_vornic_state
echo "list encodings: passed"
