#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check_window_icon.sh PROGRAM ICON_PNG: starts the program on a private X server and checks that
# its window offers the window manager exactly one icon (_NET_WM_ICON), 32 x 32, with the pixels
# of ICON_PNG, and that its window class is the name of the menu entry and the themed icon.
set -euo pipefail
program=$1 icon=$2
for tool in Xvfb xdotool xprop xdpyinfo convert od; do
  command -v "$tool" >/dev/null || { echo "FAIL: missing $tool (scripts/install-deps installs it)" >&2; exit 1; }
done

xvfb_pid='' program_pid='' work=$(mktemp -d)
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  # The X server removes its lock file as it ends.
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses.
display=''
for n in $(seq 140 199); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
    display=:$n
    break
  fi
done
[ -n "$display" ] || { echo "FAIL: no free display number" >&2; exit 1; }
# -noreset: by default the server resets when its last client (xdpyinfo below) leaves, and
# refuses connections while it does.
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 100); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || { echo "FAIL: the X server did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }

unset QT_QPA_PLATFORM WAYLAND_DISPLAY
"$program" >"$work/program.log" 2>&1 &
program_pid=$!
window=''
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --class determinanten 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "FAIL: no window of class determinanten" >&2; cat "$work/program.log" >&2; exit 1; }

failures=0
class=$(xprop -id "$window" -notype WM_CLASS)
[ "$class" = 'WM_CLASS = "determinanten", "determinanten"' ] || { echo "FAIL: $class" >&2; failures=$((failures + 1)); }

# The property as numbers: width, height, then one ARGB value a pixel, rows top first.
xprop -id "$window" -notype -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON \
  | sed 's/^_NET_WM_ICON=//' | tr ',' '\n' | tr -d ' ' | sed '/^$/d' >"$work/property"
if [ "$(head -n 2 "$work/property" | tr '\n' ' ')" != "32 32 " ] || [ "$(wc -l <"$work/property")" -ne $((2 + 32 * 32)) ]; then
  echo "FAIL: the window icon is not one 32 x 32 picture: $(head -c 100 "$work/property")" >&2
  failures=$((failures + 1))
else
  tail -n +3 "$work/property" | while read -r v; do printf '%08x\n' "$v"; done >"$work/shown"
  # The PNG's pixels as ARGB; a fully transparent pixel is 0 whatever its colour.
  convert "$icon" -depth 8 rgba:- | od -An -v -tx1 -w4 \
    | awk '{ if ($4 == "00") print "00000000"; else print $4 $1 $2 $3 }' >"$work/expected"
  if ! cmp -s "$work/shown" "$work/expected"; then
    echo "FAIL: the window icon differs from $icon in $(diff "$work/shown" "$work/expected" | grep -c '^<') pixels" >&2
    failures=$((failures + 1))
  fi
fi

[ "$failures" -eq 0 ] || exit 1
echo "window $window shows the 32 x 32 icon"
