#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Instructions from the start to the first paint of the real window (bench/first_paint) and of the
# fair floor, the bare window with the same controls, pictures and fonts (bench/bare_window
# --first-paint), counted by callgrind on Qt's offscreen platform and on a private Xvfb; the
# count does not depend on the machine's load. Prints both totals and the ratio for each.
#
#   bench/startup_instructions.sh [BUILD_DIR [REAL_PROGRAM]]
#
# BUILD_DIR defaults to build; REAL_PROGRAM (default BUILD_DIR/bench/first_paint) may be the
# first_paint of another build, to measure an earlier commit against this build's floor.
# Stops everything it starts by pid, also on failure.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
real_program="${2:-$build/bench/first_paint}"
bare_program="$build/bench/bare_window"
for program in "$real_program" "$bare_program"; do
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
  callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); total = $1 } END { printf "%.2f", total / 1e6 }'
}

# Both programs on one platform (the environment's QT_QPA_PLATFORM), after one start of each so
# that both find the font cache warm.
measure() {
  local platform="$1"
  count warm "$real_program" >/dev/null
  count warm2 "$bare_program" --first-paint >/dev/null
  local real bare
  real=$(count real "$real_program")
  bare=$(count bare "$bare_program" --first-paint)
  awk -v p="$platform" -v r="$real" -v b="$bare" 'BEGIN {
    printf "%-9s instructions to the first paint, millions: real %.2f, fair floor %.2f, ratio %.3f\n", p, r, b, r / b
  }'
}

QT_QPA_PLATFORM=offscreen measure offscreen
measure xcb
