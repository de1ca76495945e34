#!/usr/bin/env bash
# Exit 0 when this machine's kernel runs 32-bit x86 programs, which a 32-bit
# Wine needs; a kernel built without that support refuses them. The check
# runs a static i386 program of 96 bytes, written here, that exits with 42.
set -euo pipefail
dir=$(mktemp -d "${TMPDIR:-/tmp}/runs-i386.XXXXXX")
trap 'rm -rf "$dir"' EXIT
# ELF header, one loadable segment at 0x08048000, then the code:
# mov ebx, 42; mov eax, 1 (exit); int 0x80.
{
  printf '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00'
  printf '\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00'
  printf '\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00'
  printf '\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08'
  printf '\x00\x80\x04\x08\x60\x00\x00\x00\x60\x00\x00\x00\x05\x00\x00\x00'
  printf '\x00\x10\x00\x00\xbb\x2a\x00\x00\x00\xb8\x01\x00\x00\x00\xcd\x80'
} >"$dir/exit42"
chmod +x "$dir/exit42"
status=0
"$dir/exit42" 2>/dev/null || status=$?
((status == 42))
