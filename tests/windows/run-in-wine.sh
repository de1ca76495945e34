#!/usr/bin/env bash
# Runs one Windows program under the test run's Wine setup.
set -euo pipefail
# shellcheck disable=SC1091
source "$(dirname "$0")/../../scripts/wine-lib.sh"
skip_without_32bit
# shellcheck disable=SC1091
source "$WINE_DIR/env.sh"
exec "$WINE" "$@"
