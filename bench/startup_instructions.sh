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

display=""
for n in $(seq 200 299); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
    display=":$n"
    break
  fi
done
[ -n "$display" ] || { echo "startup_instructions.sh: no free display number" >&2; exit 2; }

xvfb_pid=""
work="$(mktemp -d)"
cleanup() {
  if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
    kill "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  xdpyinfo -display "$display" >/dev/null 2>&1 && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 2; }
  sleep 0.05
done
export DISPLAY="$display"
export DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/determinanten-bench"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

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
