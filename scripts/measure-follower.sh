#!/usr/bin/env bash
# Lines lost by the transcript follower over 2,000-line streams in bounded
# histories of 6, 20 and 100 lines (30% repeated texts, a poll every 5
# lines), for this tree and, side by side, for an earlier revision.
#   scripts/measure-follower.sh [REVISION] [STREAMS]   (default bf74971, 10)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
revision=${1:-bf74971}
streams=${2:-10}
out=$top/build/measure-follower
mkdir -p "$out"

# build DIR SOURCE_TREE [FLAG...]: the stream program over that tree's
# scanner.
build() {
  local tree=$2 sources=() file
  for file in "$tree"/src/scanner/*.cpp "$tree"/src/host/*.cpp "$tree"/src/state/text.cpp \
    "$tree"/tests/native/fake_window_system.cpp; do
    [[ $file == */win32_* ]] || sources+=("$file")
  done
  g++ -std=c++20 -O2 "${@:3}" -I"$tree/src" -I"$tree/tests/native" -o "$1" \
    "$top/tests/bench/follower_streams.cpp" "${sources[@]}"
}

rm -rf "$out/old"
git -C "$top" worktree add --detach "$out/old" "$revision" >/dev/null 2>&1
trap 'git -C "$top" worktree remove --force "$out/old" >/dev/null 2>&1 || true' EXIT
# Trees with the polling scanner; the oldest of them, from before it took a
# callback, hand lines to a sink object.
old_flags=()
[[ -e $out/old/src/scanner/chat_scanner_core.h ]] && old_flags+=(-DVORNIC_OLD_SCANNER)
[[ -e $out/old/src/scanner/chat_scanner.h ]] && old_flags+=(-DVORNIC_SINK_OBJECT)
build "$out/streams-old" "$out/old" "${old_flags[@]}"
build "$out/streams-new" "$top"
echo "== $revision"
"$out/streams-old" "$streams"
echo "== this tree"
"$out/streams-new" "$streams"
