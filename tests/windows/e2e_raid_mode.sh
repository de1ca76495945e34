#!/usr/bin/env bash
# Raid mode through the simulator: on auto, three members pasting one long
# line are caught and raid mode is announced once; the bar shows RAID in
# orange; a newcomer (first seen after Vornic had read for its minute) is
# caught on his first paste of that line, while a regular repeating himself
# once is spared; after a quiet minute raid mode ends by itself, said once,
# and the bar is as before. The log holds the raid's start and end.
source "$(dirname "$0")/lib.sh"
HERE=$(dirname "$0")
reset_vornic_state
"$WINE" reg delete 'HKCU\Software\Vornic\Guard' /f >/dev/null 2>&1 || true
LOG_DIR=$USER_LISTS_DIR/logs
rm -rf "$LOG_DIR"

start_sim_from_pipe --history 40
sim "join Regular" "join Raid1" "join Raid2" "join Raid3" "join Newbie"
start_vornic
sim "expect 30 Loads : ["
owner_line '!repeat on' "Repeat guard is now [ on ]"
owner_line '!raid 3 2 1 1' "Raid mode is now [ off ]"
owner_line '!raid auto' \
  "Raid mode is now [ auto ]: [ 3 ] members caught within [ 2 ] min start it, [ 1 ] quiet min end it; newcomers first seen within [ 1 ] min"
# The regular speaks from the start; the newcomer first a minute on.
sim "say Regular hello everyone" "wait 65" "say Newbie hi" "wait 1"
sim "say Raid1 visit my page for free gold coins and prizes now" "wait 0.1" \
  "say Raid2 visit my page for free gold coins and prizes now" "wait 0.1" \
  "say Raid3 visit my page for free gold coins and prizes now"
# Each notice ends with its case number.
for raider in Raid1 Raid2 Raid3; do
  sim "expect 15 »»» User [ $raider ] ignored for pasting ( 3 members in 12 s ) #"
done
sim "expect 15 »»» Raid mode is on: the guards act at once"
# The newcomer's first paste is caught, past the paste's 12 s (a fourth
# member within them is caught by the usual rule); the regular's first
# repeat is not.
sim "wait 14" "say Newbie visit my page for free gold coins and prizes now"
sim "expect 15 »»» User [ Newbie ] ignored for pasting ( a newcomer's first paste ) #"
sim "say Regular anyone here from ohio" "wait 0.2" "say Regular anyone here from ohio" "wait 2"
sim "expect-ignored Newbie yes" "expect-ignored Regular no" "print RAIDING"
wait_for_sim_output RAIDING 90

wait_for "the bar" 10 is_visible Vornic
raise_vornic_bar
screenshot raid-bar
place Vornic
[[ $(python3 "$HERE/measure_screenshot.py" values "$RESULTS/raid-bar.png" "$WX" "$WY" \
  "count 0 0 57 15 orange") -ge 20 ]] || fail "the bar does not show raid mode"
import -window root -crop "${WW}x${WH}+${WX}+${WY}" "$RESULTS/raid-bar-only.png" || true

# A quiet minute ends it, said once.
sim "expect 100 »»» Raid mode is off: [ 1 ] quiet min" "wait 6" "print ENDED"
wait_for_sim_output ENDED 130
raise_vornic_bar
screenshot calm-bar
[[ $(python3 "$HERE/measure_screenshot.py" values "$RESULTS/calm-bar.png" "$WX" "$WY" \
  "count 0 0 57 15 orange") -lt 5 ]] || fail "the bar still shows raid mode"
exec 3>&-
finish_sim
[[ $(transcript_count 'Raid mode is on:') == 1 ]] || fail "raid mode was announced other than once"
[[ $(transcript_count 'Raid mode is off:') == 1 ]] || fail "its end was said other than once"
cat "$LOG_DIR"/*.log | cut -f3- | tr -d '\r' >"$RESULTS/log.txt"
for line in $'raid-start\t\tauto: 3 members caught within 2 min' $'raid-end\t\t[ 1 ] quiet min, ' \
  $'paste-catch\tNewbie\ta newcomer\'s first paste, until '; do
  grep -qF -- "$line" "$RESULTS/log.txt" || fail "the log lacks '$line': $(cat "$RESULTS/log.txt")"
done
[[ $(reg_value 'HKCU\Software\Vornic\Guard' raid) == auto ]] || fail "raid mode's switch was not kept"
echo "raid mode: passed"
