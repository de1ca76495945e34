#!/usr/bin/env bash
# Installs, as root on Debian 12, whatever the build, the demo and the tests
# need and the machine lacks. Where the kernel runs 32-bit x86 programs, the
# 32-bit Wine too (wine32:i386 beside wine64 makes one Wine that runs both
# kinds of Windows program); where it does not, the run says so and goes on
# without it, and the tests of 32-bit programs are counted as not run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# libclang-rt-14-dev is the fuzzers' runtime: clang only recommends it.
packages=(cmake ninja-build g++ googletest libbenchmark-dev clang libclang-rt-14-dev
  wine64 xvfb g++-mingw-w64-x86-64 g++-mingw-w64-i686 mingw-w64-tools
  imagemagick fonts-liberation xdotool x11-utils procps python3
  nsis zip unzip 7zip)
if "$here/runs-i386.sh"; then
  packages+=(wine32:i386)
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "Adding the i386 architecture, for the 32-bit Wine"
    dpkg --add-architecture i386
  fi
else
  echo "This machine's kernel runs no 32-bit x86 programs: the 32-bit Wine (wine32:i386) is left out," \
    "and the tests of 32-bit Windows programs will not run here."
fi
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
