#!/usr/bin/env bash
# Installs, as root on Debian 12, whatever the build, the demo and the tests
# need and the machine lacks.
set -euo pipefail
packages=(cmake ninja-build g++ googletest libbenchmark-dev clang
  wine64 xvfb g++-mingw-w64-x86-64 g++-mingw-w64-i686 mingw-w64-tools
  imagemagick fonts-liberation xdotool x11-utils procps python3
  nsis zip unzip 7zip)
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
