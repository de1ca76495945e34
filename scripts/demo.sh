#!/usr/bin/env bash
# Installs what is missing, builds, and plays a scripted session: the room
# simulator and Vornic under Wine, the room's transcript printed as it goes,
# a screenshot saved to build/demo/screenshot.png.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" win64
demo=$top/build/demo
rm -rf "$demo" && mkdir -p "$demo"
export USE_DISPLAY=${DISPLAY:-}
"$top/scripts/wine-env.sh" start "$demo/wine"
trap '"$top/scripts/wine-env.sh" stop "$demo/wine"' EXIT
# shellcheck disable=SC1091
source "$demo/wine/env.sh"

sim=$top/build/win64/tools/roomsim/roomsim.exe
winpath() { local path; path=$(readlink -f "$1"); echo "Z:${path//\//\\}"; }
"$WINE" "$sim" --script "$(winpath "$top/tools/roomsim/demo.script")" --exit-at-end \
  --ready "$(winpath "$demo")\\ready" --transcript "$(winpath "$demo")\\transcript.tsv" |
  tee "$demo/sim.out" &
until [[ -e $demo/ready ]]; do sleep 0.1; done
"$WINE" "$top/build/win64/vornic.exe" &
vornic=$!

# The script prints markers where the demo takes a screenshot and clicks Exit.
until grep -q "SCREENSHOT" "$demo/sim.out" 2>/dev/null; do sleep 0.2; done
import -window root "$demo/screenshot.png"
until grep -q "CLICK EXIT" "$demo/sim.out" 2>/dev/null; do sleep 0.2; done
window=$(xdotool search --name '^Vornic$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove "$((X + 128))" "$((Y + 8))" click 1
wait "$vornic" || true
wait
echo "Screenshot: $demo/screenshot.png"
