#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Instructions from the start to the first paint of the real window (bench/first_paint) and of the
# bare window with the same controls (bench/bare_window --first-paint), counted by callgrind on a
# private Xvfb; the count does not depend on the machine's load. Prints both totals and the ratio.
#
#   bench/startup_instructions.sh [BUILD_DIR]      (default: build)
#
# Stops everything it starts by pid, also on failure.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
for program in "$build/bench/first_paint" "$build/bench/bare_window"; do
  [ -x "$program" ] || { echo "startup_instructions.sh: $program is missing" >&2; exit 2; }
done
for tool in Xvfb xdpyinfo valgrind callgrind_annotate; do
  command -v "$tool" >/dev/null || { echo "startup_instructions.sh: $tool is missing" >&2; exit 2; }
done

# shellcheck source=bench/private_xvfb.sh
. "$root/bench/private_xvfb.sh"
start_private_xvfb startup_instructions.sh 200 299 1280x1024x24 -noreset

# The total of instructions of one start, in millions.
count() {
  local out="$work/cg.$1"
  shift
  valgrind --tool=callgrind --callgrind-out-file="$out" "$@" >/dev/null 2>&1
  callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); total = $1 } END { printf "%.1f", total / 1e6 }'
}
# One start of each first, so that both find the font cache warm.
count warm "$build/bench/first_paint" >/dev/null
count warm2 "$build/bench/bare_window" --first-paint >/dev/null
real=$(count real "$build/bench/first_paint")
bare=$(count bare "$build/bench/bare_window" --first-paint)
awk -v r="$real" -v b="$bare" 'BEGIN {
  printf "instructions to the first paint, millions: real %.1f, bare %.1f, ratio %.3f\n", r, b, r / b
}'
