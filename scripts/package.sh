#!/usr/bin/env bash
# Builds the x86-64 and 32-bit programs and packs them:
#   build/package/vornic-1.0.zip              vornic-1.0/: both builds (x64/, x86/)
#                                             and the guide (GUIDE.html)
#   build/package/vornic-1.0-setup-x64.exe    installer for 64-bit Windows
#   build/package/vornic-1.0-setup-x86.exe    installer for 32-bit (and 64-bit) Windows
# Environment: WIN64_BUILD, WIN32_BUILD (build folders, default build/win64 and
# build/win32), PACKAGE_DIR (default build/package), JOBS (default 2).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^project(vornic VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
[[ -n $version ]] || { echo "package: no version in CMakeLists.txt" >&2; exit 1; }
win64=${WIN64_BUILD:-$top/build/win64}
win32=${WIN32_BUILD:-$top/build/win32}
out=${PACKAGE_DIR:-$top/build/package}
jobs=${JOBS:-2}
programs=(vornic vornic-password roomsim)

for tool in makensis zip x86_64-w64-mingw32-strip i686-w64-mingw32-strip; do
  command -v "$tool" >/dev/null || { echo "package: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done

# build DIR TOOLCHAIN [cmake args]: configures a new folder only, so that an
# existing build keeps its own options; then builds just what ships.
build() {
  local dir=$1 toolchain=$2; shift 2
  if [[ ! -f $dir/CMakeCache.txt ]]; then
    cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$top/cmake/$toolchain" "$@" >/dev/null
  fi
  cmake --build "$dir" -j "$jobs" --target "${programs[@]}"
}
build "$win64" mingw-w64-x86_64.cmake
build "$win32" mingw-w64-i686.cmake -DVORNIC_WINDOWS_TEST_BINARIES=OFF

rm -rf "$out" && mkdir -p "$out"
stage=$out/stage/vornic-$version
mkdir -p "$stage/x64" "$stage/x86"
# The guide as one HTML page, which any Windows browser shows well: its
# tables as tables, and nothing that points into the project's sources.
python3 "$top/scripts/guide-html.py" "$top/docs/GUIDE.md" "$stage/GUIDE.html"

stage_build() {  # build folder, arch folder, strip tool
  local dir=$1 arch=$2 strip=$3
  cp "$dir/vornic.exe" "$dir/tools/setpass/vornic-password.exe" \
    "$dir/tools/roomsim/roomsim.exe" "$stage/$arch/"
  # The symbol tables only; code and resources stay as built.
  "$strip" --strip-all "$stage/$arch"/*.exe
}
stage_build "$win64" x64 x86_64-w64-mingw32-strip
stage_build "$win32" x86 i686-w64-mingw32-strip

(cd "$out/stage" && zip -q -r -X "$out/vornic-$version.zip" "vornic-$version")

for arch in x64 x86; do
  makensis -V2 -INPUTCHARSET UTF8 \
    -DARCH="$arch" -DVERSION="$version" \
    -DSTAGE="$stage/$arch" -DGUIDE="$stage/GUIDE.html" -DICON="$top/src/ui/vornic.ico" \
    -DOUTFILE="$out/vornic-$version-setup-$arch.exe" \
    "$top/packaging/vornic.nsi"
done

echo "Packages in $out:"
for file in "$out"/*.zip "$out"/*.exe; do printf "  %-32s %9d bytes\n" "$(basename "$file")" "$(stat -c %s "$file")"; done
echo "vornic.exe as shipped (stripped):"
for arch in x64 x86; do printf "  %-32s %9d bytes\n" "$arch/vornic.exe" "$(stat -c %s "$stage/$arch/vornic.exe")"; done
