#!/usr/bin/env bash
# Builds the native tests and both Windows programs.
#   scripts/build.sh [native|win64|win32|all]   (default: all)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
what=${1:-all}
jobs=${JOBS:-2}

configure_and_build() {  # dir, extra cmake args...
  local dir=$1; shift
  cmake -S "$top" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

if [[ $what == win64 || $what == all ]]; then
  configure_and_build "$top/build/win64" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake"
fi
if [[ $what == win32 || $what == all ]]; then
  configure_and_build "$top/build/win32" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-i686.cmake" \
    -DVORNIC_WINDOWS_TEST_BINARIES=ON
fi
if [[ $what == native || $what == all ]]; then
  windows_args=()
  [[ -d $top/build/win64 ]] && windows_args+=(-DVORNIC_WIN64_BUILD="$top/build/win64")
  [[ -d $top/build/win32 ]] && windows_args+=(-DVORNIC_WIN32_BUILD="$top/build/win32")
  configure_and_build "$top/build/native" "${windows_args[@]}"
fi
