#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up to first paint and peak resident memory of the real window (first_paint, built from the
# ui library) against the bare window with the same controls (bare_window --first-paint), on a
# private Xvfb, interleaved in one run: round r starts A then B when r is odd, B then A when even,
# so drift of the machine hits both alike. One warm-up start of each is not counted.
#
#   bench/startup.sh [BUILD_DIR] [ROUNDS]      (defaults: build, 30)
#   bench/startup.sh [BUILD_DIR] [ROUNDS] SCALE
#
# With SCALE (for example 2), the real window at QT_SCALE_FACTOR=SCALE takes the bare window's
# place: the figures compare the real window at that display scale with itself at 100 %, on a
# screen large enough for both.
#
# Prints the median of each figure for both programs and the ratio real / bare. Each program
# prints the wall-clock time of its first finished paint and its VmHWM; the start time is taken
# just before the program is started. Stops everything it starts by pid, also on failure.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
rounds="${2:-30}"
scale="${3:-}"
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
real="$build/bench/first_paint"
bare="$build/bench/bare_window"
for program in "$real" "$bare"; do
  [ -x "$program" ] || { echo "startup.sh: $program is missing (build the bench targets)" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "startup.sh: Xvfb is missing" >&2; exit 2; }

screen=1280x1024x24
[ -z "$scale" ] || screen=2600x1700x24
# shellcheck source=bench/private_xvfb.sh
. "$root/bench/private_xvfb.sh"
start_private_xvfb startup.sh 90 199 "$screen"

# Starts one program and appends "startup_us peak_kb" to the file named.
measure() {
  local file="$1"
  shift
  local start="${EPOCHREALTIME/./}"
  local output
  output="$(timeout 30 "$@")"
  local painted="${output#*first_paint_us=}"
  painted="${painted%% *}"
  local peak="${output##*peak_rss_kb=}"
  echo "$((painted - start)) $peak" >>"$file"
}

second=("$bare" --first-paint)
first_name=real second_name=bare
if [ -n "$scale" ]; then
  second=(env "QT_SCALE_FACTOR=$scale" "$real")
  first_name="f = 1" second_name="f = $scale"
fi
measure /dev/null "$real"
measure /dev/null "${second[@]}"
for r in $(seq "$rounds"); do
  if [ $((r % 2)) -eq 1 ]; then
    measure "$work/real" "$real"
    measure "$work/bare" "${second[@]}"
  else
    measure "$work/bare" "${second[@]}"
    measure "$work/real" "$real"
  fi
done

median() { # column file
  cut -d' ' -f"$1" "$2" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
real_ms=$(median 1 "$work/real")
bare_ms=$(median 1 "$work/bare")
real_kb=$(median 2 "$work/real")
bare_kb=$(median 2 "$work/bare")
awk -v rt="$real_ms" -v bt="$bare_ms" -v rm="$real_kb" -v bm="$bare_kb" -v n="$rounds" \
  -v a="$first_name" -v b="$second_name" -v scaled="${scale:+1}" 'BEGIN {
  # The ratio real / bare, or for a display scale the scaled window over the one at 100 %.
  if (scaled) { tmp = rt; rt = bt; bt = tmp; tmp = rm; rm = bm; bm = tmp; tmp = a; a = b; b = tmp }
  printf "rounds: %d each, interleaved\n", n
  printf "%-28s %10s %10s %8s\n", "median", a, b, "ratio"
  printf "%-28s %10.1f %10.1f %8.3f\n", "start-up to first paint, ms", rt / 1000, bt / 1000, rt / bt
  printf "%-28s %10.1f %10.1f %8.3f\n", "peak resident memory, MB", rm / 1024, bm / 1024, rm / bm
}'
