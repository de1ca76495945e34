#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the native
# tests and the Windows tests under Wine. Results and screenshots land in
# build/native/results.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" all
cd "$top/build/native"
ctest --output-on-failure -j 2 --timeout 900
