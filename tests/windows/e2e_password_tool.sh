#!/usr/bin/env bash
# vornic-password --stdin takes its whole input as one password line, or
# stores nothing and says why, with exit code 2: rows of the input rule run
# through the real program (the full table is native, in
# tests/native/setpass_piped_password_test.cpp). A stored record is checked
# against the password meant with Python's own PBKDF2, so that "my" stored
# for "my secret", or a byte-order mark hashed with it, would show.
source "$(dirname "$0")/lib.sh"
reset_vornic_state
PASSWORD_EXE=$BUILD/tools/setpass/vornic-password.exe
record() { reg_value 'HKCU\Software\Vornic\Security' ReservedHandlePassword '^REG_SZ$'; }
# record_is PASSWORD: the stored record is a PBKDF2-HMAC-SHA256 hash of it.
record_is() {
  python3 - "$(record)" "$1" <<'PY'
import hashlib, sys
scheme, rounds, salt, digest = sys.argv[1].split("$")
made = hashlib.pbkdf2_hmac("sha256", sys.argv[2].encode(), bytes.fromhex(salt), int(rounds))
sys.exit(0 if scheme == "pbkdf2-sha256" and made.hex() == digest.lower() else 1)
PY
}
# run_tool PRINTF-FORMAT OPTION...: the tool with those bytes on its
# standard input (a pipe, so no console); STATUS and $RESULTS/tool.out.
run_tool() {
  local input=$1; shift
  STATUS=0
  # shellcheck disable=SC2059
  printf "$input" | "$WINE" "$PASSWORD_EXE" "$@" >"$RESULTS/tool.out" 2>&1 || STATUS=$?
}
# refused PRINTF-FORMAT WORDS OPTION...: exit code 2, a message holding
# WORDS, and the stored record as it was.
refused() {
  local input=$1 words=$2 before; shift 2
  before=$(record)
  run_tool "$input" "$@"
  ((STATUS == 2)) || fail "input '$input' ended with $STATUS, expected 2: $(cat "$RESULTS/tool.out")"
  grep -qF -- "$words" "$RESULTS/tool.out" || fail "input '$input' was answered: $(cat "$RESULTS/tool.out")"
  [[ $(record) == "$before" ]] || fail "input '$input' changed the stored password"
}
# accepted PRINTF-FORMAT PASSWORD: exit code 0, and a new record of PASSWORD.
accepted() {
  local before; before=$(record)
  run_tool "$1" --stdin
  ((STATUS == 0)) || fail "input '$1' ended with $STATUS: $(cat "$RESULTS/tool.out")"
  [[ $(record) != "$before" ]] || fail "input '$1' stored no new password"
  record_is "$2" || fail "input '$1' stored the hash of another password than '$2'"
}

# Nothing set yet: refusals store nothing at all.
refused 'my\r\nsecret\r\n' "more than one line" --stdin   # PowerShell's "echo my secret |"
refused 'abc\n\n' "more than one line" --stdin
refused '' "empty password" --stdin
refused '\xef\xbb\xbf\r\n' "empty password" --stdin
refused 'a\0b\0\r\0\n\0' "NUL bytes" --stdin
refused "$(printf 'p%.0s' {1..4097})" "more than 4096 bytes" --stdin
[[ -z $(record) ]] || fail "a refused input left a password record"
"$WINE" "$PASSWORD_EXE" --status >/dev/null 2>&1 && fail "--status says a password is set"

accepted 'my secret\r\n' "my secret"
longest=$(printf 'p%.0s' {1..4096})
accepted "$longest\r\n" "$longest"
accepted '\xef\xbb\xbfGr\xc3\xbc\xc3\x9fe 9' "Grüße 9"
# With a password set, a refusal leaves it as it is.
refused 'new\nsecret\n' "more than one line" --stdin
record_is "Grüße 9" || fail "a refused input replaced the password"
# Asking twice needs a console; piped lines are not taken for the answers.
refused 'a\na\n' "no console"
record_is "Grüße 9" || fail "the prompt without a console replaced the password"
# A damaged record: --status calls it damaged, as Vornic's password box does.
"$WINE" reg add 'HKCU\Software\Vornic\Security' /v ReservedHandlePassword /d 'pbkdf2-sha256$0$00$00' /f >/dev/null
status=0
"$WINE" "$PASSWORD_EXE" --status >"$RESULTS/status.out" 2>&1 || status=$?
((status == 3)) || fail "--status on a damaged record ended with $status, expected 3"
grep -q "damaged" "$RESULTS/status.out" || fail "--status on a damaged record: $(cat "$RESULTS/status.out")"
"$WINE" "$PASSWORD_EXE" --clear >/dev/null 2>&1 || fail "--clear failed"
echo "password tool: passed"
