# Shared steps of the measuring scripts; source it after setting top, build
# and out.

# build_windows TARGET...: configures $build for x86-64 Windows and builds
# the targets.
build_windows() {
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" \
    -DVORNIC_WINDOWS_TEST_BINARIES=OFF >/dev/null
  cmake --build "$build" -j 2 --target "$@" >/dev/null
}

# use_wine: the Wine setup in $WINE_DIR, or a new one under $out/wine that
# end_wine stops.
own_wine=
use_wine() {
  if [[ -z ${WINE_DIR:-} ]]; then
    WINE_DIR=$out/wine
    "$top/scripts/wine-env.sh" start "$WINE_DIR" >/dev/null
    own_wine=1
  fi
  # shellcheck disable=SC1091
  source "$WINE_DIR/env.sh"
}
end_wine() {
  [[ -n $own_wine ]] && "$top/scripts/wine-env.sh" stop "$WINE_DIR" >/dev/null 2>&1 || true
}
