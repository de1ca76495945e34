#!/usr/bin/env bash
# The Report window and "!undo" under Wine. Yesterday's log is laid down by
# hand (two word-x catches of Al's, a permi-x and a flood catch, and a line
# that cannot be read; from before case numbers), a log of 40 days ago
# besides; then a session, each action on a member a case numbered from 1:
# "!x Carl" (#3), then a word-x catch of Bob's (#4); the owner's "!undo"
# takes back his own "!x Carl", not the catch since; "!undo bob" takes back
# Bob's catch, "!undo 7" the "!wxadd zzz" of case 7; the room hears the
# numbers, the log carries them. The bar's menu opens the Report window: its
# figures, read through its controls by vornic_probe, are those of the 30
# days' logs; it follows a catch made while it is open; Ctrl+C copies it
# as text; F5 reads the logs again; Escape hides it.
source "$(dirname "$0")/lib.sh"
PROBE=$BUILD/vornic_probe.exe
LOG_DIR=$USER_LISTS_DIR/logs
reset_vornic_state
"$WINE" reg delete 'HKCU\Software\Vornic\Guard' /f >/dev/null 2>&1 || true
rm -rf "$LOG_DIR"
mkdir -p "$LOG_DIR"
today=$(date +%F) yesterday=$(date -d yesterday +%F) long_ago=$(date -d '40 days ago' +%F)
{
  printf '%s 20:00:01\tLobby\tword-catch\tAl\tnoob\r\n' "$yesterday"
  printf '%s 20:00:02\tLobby\tignore\tAl\tAl\r\n' "$yesterday"
  printf '%s 20:05:00\tLobby\tword-catch\tAl\tnoob\r\n' "$yesterday"
  printf '%s 20:06:00\tLobby\tpermi-catch\tPest\tPest\r\n' "$yesterday"
  printf '%s 21:00:00\tLobby\tflood-catch\tSpam\t6 lines in 10 s\r\n' "$yesterday"
  printf 'this line was mended badly by hand\r\n'
} >"$LOG_DIR/$yesterday.log"
printf '%s 20:00:00\tLobby\tflood-catch\tOld\t6 lines in 10 s\r\n' "$long_ago" >"$LOG_DIR/$long_ago.log"

start_sim_from_pipe
sim "join Bob" "join Carl" "join Dan"
start_vornic
sim "expect 30 Loads : ["
owner_line '!wxadd noob' "Word [ noob ] added to word-x list"
owner_line '!wxadd jerk' "Word [ jerk ] added to word-x list"
owner_line '!wxon' "Word-x is now [ on ]"
owner_line '!x Carl' "User [ Carl ]"
sim "say Bob noob"
wait_for_sim_output "User [ Bob ] caught by word-x for saying ( noob )"
sim "expect-ignored Bob yes" "expect-ignored Carl yes"
owner_line '!undo' "Undone #3: User [ Carl ] unignored"
sim "expect-ignored Bob yes" "expect-ignored Carl no"
owner_line '!undo bob' "Undone #4: User [ Bob ] unignored"
owner_line '!wxadd zzz' "Word [ zzz ] added to word-x list"
owner_line '!undo 7' "Undone #7: Word [ zzz ] off word-x"
owner_line '!undo 7' "Cannot undo #7: no change of this room's last 10 minutes has that number"
expect_file "$WINDOWS_DIR/word.txt" 'noob\r\njerk\r\n'
sim "expect-ignored Bob no" "expect-ignored Carl no"

# --- The menu opens the window; its figures are the logs'.
open_menu
choose 2
report_shown() { is_visible "Vornic Report"; }
wait_for "the Report window" 10 report_shown
probe() { "$WINE" "$PROBE" "Vornic Report" >"$RESULTS/probe.tsv" 2>/dev/null; }
text_of() { awk -F'\t' -v id="$1" '$1 == "control" && $2 == id { print $4 }' "$RESULTS/probe.tsv"; }
rows_of() {
  awk -F'\t' -v id="$1" '$1 == "row" && $2 == id { row = $5; for (i = 6; i <= NF; i++) row = row "|" $i
    out = out (n++ ? "," : "") row } END { print out }' "$RESULTS/probe.tsv"
}
DAYS=101 MEMBERS=107 ENTRIES=109 IDLE=111 TOTALS=112
totals_are() { probe && [[ $(text_of $TOTALS) == "$1" ]]; }
wait_for "the totals" 10 totals_are \
  "Caught by the guard: 5; done by you: 4; undone: 1 (word-x 1); 1 line could not be read" ||
  fail "the totals say '$(text_of $TOTALS)'"
grep -qF "$yesterday: 4 (word-x 2, permi-x 1, flood 1)" <<<"$(text_of $DAYS)" ||
  fail "the days chart says '$(text_of $DAYS)'"
grep -qF "$today: 5 (word-x 1, your ignores 1, list changes 3)" <<<"$(text_of $DAYS)" ||
  fail "the days chart says '$(text_of $DAYS)'"
members=$(rows_of $MEMBERS)
[[ $members == "Al|2|word-x|$yesterday 20:05|,Bob|1|word-x|$today "* ]] ||
  fail "the members caught most: $members"
[[ $members == *"Bob|1|word-x|$today "*"|#4"* && $members == *"Al|2|word-x|$yesterday 20:05|,"* ]] ||
  fail "the members' cases: $members"
[[ $members == *"Spam|1|flood|"* && $members == *"Pest|1|permi-x|"* && $members != *Old* ]] ||
  fail "the members caught most: $members"
[[ $(rows_of $ENTRIES) == "noob|3|$today "* ]] || fail "the word-x entries: $(rows_of $ENTRIES)"
[[ $(rows_of $IDLE) == "word-x|jerk" ]] || fail "the idle entries: $(rows_of $IDLE)"
screenshot report-96
# The client area alone, without the stand-in caption Wine draws, for the
# results (the guide's picture comes from scripts/guide-pictures.sh).
client_shot() {
  awk -F'\t' '$1 == "client" { printf "%dx%d+%d+%d\n", $4 - $2, $5 - $3, $2, $3 }' "$RESULTS/probe.tsv" |
    { read -r box; convert "$RESULTS/$1.png" -crop "$box" +repage "$RESULTS/$2.png"; }
}
client_shot report-96 report-window
# Columns sized to their headings and cells: each at least the widest of
# them (in the list's font) with room besides, never cut to "Memb...";
# LIMIT 1: and every list's columns within it, none hidden at its right.
columns_fit() {
  local pad=$1 limit=$2
  awk -F'\t' -v pad="$pad" -v limit="$limit" '
    $1 == "listclient" { inside[$2] = $3 }
    $1 == "column" { if ($4 < $6 + pad) { print "list " $2 " column \"" $5 "\" is " $4 " px, needs " $6 + pad; bad = 1 }
                     sum[$2] += $4; seen[$2 " " $5] = 1 }
    END { for (list in sum) if (limit && sum[list] > inside[list]) {
            print "list " list ": columns of " sum[list] " px in " inside[list]; bad = 1 }
          if (!seen["107 Member"] || !seen["107 Last"] || !seen["109 Caught"]) { print "columns missing"; bad = 1 }
          exit bad }' "$RESULTS/probe.tsv"
}
columns_fit 8 1 || fail "the Report's columns at 96 dpi do not fit (see $RESULTS/report-96.png)"

# --- It follows the log: a catch while it is open shows within 5 s or so.
sim "say Dan you know what, jerk" "say Dan jerk"
wait_for_sim_output "User [ Dan ] caught by word-x for saying ( jerk )"
wait_for "the totals to follow the log" 15 totals_are \
  "Caught by the guard: 6; done by you: 4; undone: 1 (word-x 1); 1 line could not be read"

# --- Ctrl+C copies the whole report as text. A click on the days chart
# gives the window the keyboard (and picks the bar under the pointer).
xdotool windowraise "$(xdotool search --onlyvisible --name '^Vornic Report$' | head -n 1)"
click_at "Vornic Report" 60 100
wait_for "the Report window to take the keyboard" 10 holds_keyboard "Vornic Report"
xdotool key ctrl+c
sleep 0.5
"$WINE" "$PROBE" --clipboard 2>/dev/null | tr -d '\r' >"$RESULTS/copied.txt"
for line in "Vornic report, $today (the moderation logs of the last 30 days)" \
  "Caught by the guard: 6; done by you: 4" "Catches undone with !undo: 1 (word-x 1)" \
  "  $yesterday  4  (word-x 2, permi-x 1, flood 1)" "  Al  2  word-x  last $yesterday 20:05:00" \
  "  word-x: none" "  permi-x: none" "1 line could not be read"; do
  grep -qxF -- "$line" "$RESULTS/copied.txt" || fail "the copied report lacks '$line': $(cat "$RESULTS/copied.txt")"
done
! grep -q Old "$RESULTS/copied.txt" || fail "the copied report counts a log of 40 days ago"
# The cases, newest first; the catch undone is marked.
grep -qE "^  #4  $today [0-9:]{8}  word-catch  Bob  \(undone\)\$" "$RESULTS/copied.txt" ||
  fail "the copied report lacks case 4 undone: $(cat "$RESULTS/copied.txt")"
grep -qE "^  #9  $today [0-9:]{8}  word-catch  Dan\$" "$RESULTS/copied.txt" ||
  fail "the copied report lacks case 9: $(cat "$RESULTS/copied.txt")"

# --- F5 reads the logs again at once: a line put in by hand shows.
printf '%s 23:59:00\tLobby\tflood-catch\tHandMade\t6 lines in 10 s\r\n' "$today" >>"$LOG_DIR/$today.log"
xdotool key F5
wait_for "F5 to read the logs again" 5 totals_are \
  "Caught by the guard: 7; done by you: 4; undone: 1 (word-x 1); 1 line could not be read"

# --- Escape hides it; the room was read all along.
xdotool key Escape
wait_for "the Report window to hide" 10 sh -c "! xdotool search --onlyvisible --name '^Vornic Report\$' >/dev/null 2>&1"
owner_line '!handle?' "Current Handle : [ new user ]"
cat "$LOG_DIR/$today.log" | cut -f3- | tr -d '\r' >"$RESULTS/log.txt"
for line in $'ignore\tCarl\tCarl\t#3' $'word-catch\tBob\tnoob\t#4' $'ignore\tBob\tBob\t#4' \
  $'undo\tCarl\tUser [ Carl ] unignored (command #3)\t#5' \
  $'undo\tBob\tUser [ Bob ] unignored (word-catch #4)\t#6' \
  $'list-add\t\tword zzz\t#7' $'undo\tzzz\tWord [ zzz ] off word-x (command #7)\t#8' \
  $'word-catch\tDan\tjerk\t#9' $'command\tOwner\t!undo 7'; do
  grep -qxF -- "$line" "$RESULTS/log.txt" || fail "the log lacks '$line': $(cat "$RESULTS/log.txt")"
done
raise_vornic_bar
exit_by_bar
exec 3>&-
finish_sim >/dev/null

# --- At 144 dots per inch, in a Wine setup of its own, on the same
# 1024x768 screen: the window fits the screen with room to spare, the hours'
# chart is a chart and no strip, the columns fit their headings and cells.
day_logs=$LOG_DIR
at_144_dpi "$WINE_DIR/report144"
mkdir -p "$(user_lists_dir)/logs"
cp "$day_logs"/*.log "$(user_lists_dir)/logs/"
start_loaded_session
open_menu
choose 2
wait_for "the Report window at 144 dpi" 10 report_shown
wait_for "the totals at 144 dpi" 10 totals_are \
  "Caught by the guard: 7; done by you: 4; undone: 1 (word-x 1); 1 line could not be read"
screenshot report-144
client_shot report-144 report-window-144
columns_fit 12 0 || fail "the Report's columns at 144 dpi are cut (see $RESULTS/report-144.png)"
read -r x y w h <<<"$(geometry "Vornic Report")"
((x >= 0 && y >= 0 && x + w <= 1024 && y + h <= 768 && w <= 980 && h <= 740)) ||
  fail "at 144 dpi the Report window is at $x,$y, $w x $h on a 1024x768 screen"
hours_height=$(awk -F'\t' '$1 == "control" && $2 == 104 { print $8 - $6 }' "$RESULTS/probe.tsv")
((hours_height >= 90)) || fail "at 144 dpi the hours' chart is $hours_height px high"
echo "report and undo: passed"
