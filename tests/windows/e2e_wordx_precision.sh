#!/usr/bin/env bash
# Word-x inside lines through the simulator, on the lines that once caught
# innocent members and the disguises that once slipped through: "good
# morning everyone" is no "god", "I have a dog" no "a$$", "Feliz año nuevo"
# no "ano", a score of 455 no "ass"; a word hidden by a soft hyphen (code
# page 1252's 0xAD, which the room does not show), split after a one-letter
# word, broken by a dot or run together with a common word is caught. Each
# disguise catches its own speaker, the room is told his name only, and no
# innocent member is caught, ignored or logged. A word that would catch
# common innocent words is added, and a second notice names three of them.
source "$(dirname "$0")/lib.sh"
LOG_DIR=$USER_LISTS_DIR/logs
reset_vornic_state
rm -rf "$LOG_DIR"
cat >"$RESULTS/precision.script" <<'SCRIPT'
join Ann
join Bea
join Cid
join Dan
join Eve
join Fay
join Gus
join Hal
expect 30 Loads : [
type !wxadd god
expect-exact 5 Owner\t»»» Word [ god ] added to word-x list
type !wxadd a$$
expect-exact 5 Owner\t»»» Word [ a$$ ] added to word-x list
type !wxadd ano
expect-exact 5 Owner\t»»» Word [ ano ] added to word-x list
type !wxadd twat
expect-exact 5 Owner\t»»» Word [ twat ] added to word-x list
type !wxadd jerk
expect-exact 5 Owner\t»»» Word [ jerk ] added to word-x list
type !wxadd shit
expect-exact 5 Owner\t»»» Word [ shit ] added to word-x list
type !wxon
expect-exact 5 Owner\t»»» Word-x is now [ on ]
type !wxwords on
expect-exact 5 Owner\t»»» Word-x now catches [ words inside lines ]
say Ann good morning everyone
wait 1
say Bea I have a dog at home
wait 1
say Cid Feliz año nuevo a todos
wait 1
say Dan we won 455 to 3 last night
wait 1
say Eve what a tw­at
expect-exact 15 Owner\t»»» User [ Eve ] caught by word-x #7
expect-ignored Eve yes
say Fay you are a j e r k
expect-exact 15 Owner\t»»» User [ Fay ] caught by word-x #8
expect-ignored Fay yes
say Gus sh.it happens
expect-exact 15 Owner\t»»» User [ Gus ] caught by word-x #9
expect-ignored Gus yes
say Hal youjerk
expect-exact 15 Owner\t»»» User [ Hal ] caught by word-x #10
expect-ignored Hal yes
expect-ignored Ann no
expect-ignored Bea no
expect-ignored Cid no
expect-ignored Dan no
type !wxadd no*
expect-exact 5 Owner\t»»» Word [ no* ] added to word-x list
expect-exact 5 Owner\t»»» Word [ no* ] would catch innocent words such as [ not ], [ now ], [ north ]
SCRIPT
# The soft hyphen of Eve's line is in the script as written (UTF-8 C2 AD).
grep -q $'tw\xc2\xadat' "$RESULTS/precision.script" || fail "the script lost Eve's soft hyphen"
start_sim "$RESULTS/precision.script"
start_vornic
finish_sim
catches=$(awk -F'\t' '$3 == "Owner" && $4 ~ /caught by word-x/' "$RESULTS/transcript.tsv")
[[ $(wc -l <<<"$catches") == 4 ]] || fail "word-x catches: $catches"
for innocent in Ann Bea Cid Dan; do
  ! grep -q "\[ $innocent \]" <<<"$catches" || fail "$innocent was caught: $catches"
done
cat "$LOG_DIR"/*.log | cut -f3-5 | tr -d '\r' >"$RESULTS/log.txt"
for line in $'word-catch\tFay\tjerk\\tyou are a j e r k' $'word-catch\tGus\tshit\\tsh.it happens' \
  $'word-catch\tHal\tjerk\\tyoujerk' $'word-catch\tEve\ttwat\\twhat a tw\xc2\xadat'; do
  grep -qxF -- "$line" "$RESULTS/log.txt" || fail "the log lacks '$line': $(cat "$RESULTS/log.txt")"
done
for innocent in Ann Bea Cid Dan; do
  ! grep -q $'\t'"$innocent"$'\t' "$RESULTS/log.txt" || fail "the log names $innocent: $(cat "$RESULTS/log.txt")"
done
only_caught "$LOG_DIR" "$RESULTS/sim.out" Eve Fay Gus Hal
echo "word-x precision: passed"
