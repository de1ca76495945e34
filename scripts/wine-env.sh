#!/usr/bin/env bash
# A private Wine setup from the command line (ctest's windows.setup and
# windows.teardown): an Xvfb display (unless $USE_DISPLAY names one), a
# throwaway WINEPREFIX and one persistent wineserver, all ended by process
# id. The steps are scripts/wine-lib.sh's.
#   scripts/wine-env.sh start DIR   -> writes DIR/env.sh to source
#   scripts/wine-env.sh stop DIR
set -euo pipefail
# shellcheck disable=SC1091
source "$(dirname "$0")/wine-lib.sh"
case ${1:-} in
  start) skip_without_32bit; wine_setup_start "$2" ;;
  stop) skip_without_32bit; wine_setup_stop "$2" ;;
  *) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
