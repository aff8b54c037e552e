#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# same_results.sh NATIVE_PRINTER PRINTER [EMULATOR...]: runs print_results as built for the build
# machine and as built for another CPU (through its emulator), and fails unless both print the
# same bytes.
set -euo pipefail
native=$1 printer=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$native" >"$work/native.txt"
"$@" "$printer" >"$work/other.txt"
[ -s "$work/native.txt" ] || { echo "FAIL: the native printer printed nothing" >&2; exit 1; }
if ! cmp -s "$work/native.txt" "$work/other.txt"; then
  echo "FAIL: the results differ between the CPUs (first differences, native <, other >):" >&2
  diff "$work/native.txt" "$work/other.txt" | head -n 20 >&2 || true
  exit 1
fi
echo "The same $(wc -l <"$work/native.txt") results ($(wc -c <"$work/native.txt") bytes) on both CPUs"
