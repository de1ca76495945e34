#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the native
# tests, the fuzzers' short runs and the Windows tests under Wine, for each
# pairing of Vornic and simulator builds (64-bit with 64-bit, 64-bit with
# 32-bit, 32-bit with 32-bit), each pairing in a Wine setup of its own, side
# by side. Results and screenshots land in build/native/results; a summary
# by pairing ends the run.
#   TEST_JOBS: tests run at once (default 4: the three pairings and one more)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" all
cd "$top/build/native"
mkdir -p results
status=0
ctest --output-on-failure -j "${TEST_JOBS:-4}" --timeout 900 --output-junit "$PWD/results/ctest.xml" || status=$?
python3 "$top/scripts/test-summary.py" results/ctest.xml
exit "$status"
